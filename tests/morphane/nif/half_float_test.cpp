#include <gtest/gtest.h>

#include <cmath>

#include "morphane/nif/half_float.h"
#include "tests/morphane/nif/bs_bytes.h"

using nif_test::HalfValue;

namespace {

bool IsFinite(std::uint32_t half) { return ((half >> 10) & 0x1F) != 0x1F; }

}  // namespace

TEST(HalfFloat, EveryFiniteHalfWidensExactlyAndComesBack) {
  for (std::uint32_t h = 0; h < 0x10000; ++h) {
    if (!IsFinite(h)) continue;
    const float widened = HalfToFloat(static_cast<std::uint16_t>(h));
    ASSERT_EQ(widened, HalfValue(static_cast<std::uint16_t>(h))) << h;
    ASSERT_EQ(FloatToHalf(widened), h) << h;
  }
}

TEST(HalfFloat, ValuesBetweenTwoHalvesRoundToTheNearestTiesToEven) {
  // Each pair of neighbouring positive halves, and the same with the sign set.
  for (std::uint32_t sign : {0u, 0x8000u}) {
    for (std::uint32_t h = 0; h < 0x7BFF; ++h) {
      const std::uint16_t low = static_cast<std::uint16_t>(sign | h);
      const std::uint16_t high = static_cast<std::uint16_t>(sign | (h + 1));
      const float a = HalfValue(low);
      const float b = HalfValue(high);
      const float middle = float((double(a) + double(b)) / 2);  // exact: 12 significant bits at most
      ASSERT_EQ(FloatToHalf(middle), (h & 1) ? high : low) << h;
      ASSERT_EQ(FloatToHalf(std::nextafter(middle, a)), low) << h;
      ASSERT_EQ(FloatToHalf(std::nextafter(middle, b)), high) << h;
    }
  }
}

TEST(HalfFloat, OutOfRangeAndSpecialValues) {
  const float largest = HalfValue(0x7BFF);
  const float firstBeyond = float(double(largest) + 16);  // halfway to the next step: rounds up
  EXPECT_EQ(FloatToHalf(std::nextafter(firstBeyond, 0.0f)), 0x7BFF);
  EXPECT_EQ(FloatToHalf(firstBeyond), 0x7C00);
  EXPECT_EQ(FloatToHalf(-1e9f), 0xFC00);
  EXPECT_EQ(FloatToHalf(INFINITY), 0x7C00);
  EXPECT_TRUE(std::isinf(HalfToFloat(0xFC00)) && HalfToFloat(0xFC00) < 0);
  EXPECT_EQ(FloatToHalf(1e-9f), 0x0000);      // below half the smallest step
  EXPECT_EQ(FloatToHalf(-1e-9f), 0x8000);
  const std::uint16_t nan = FloatToHalf(NAN);
  EXPECT_FALSE(IsFinite(nan));
  EXPECT_NE(nan & 0x3FF, 0);
  EXPECT_TRUE(std::isnan(HalfToFloat(0x7E01)));
}

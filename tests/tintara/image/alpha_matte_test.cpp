#include "tintara/image/alpha_matte.h"

#include <gtest/gtest.h>

#include "tests/tintara/image/image_fixtures.h"

namespace {

using image_fixtures::Solid;

TEST(StripWhiteMatte, UndoesTheMatteOfPartialPixelsOnly) {
  struct Case {
    std::uint8_t matted[4];
    std::uint8_t expected[3];
  };
  // c = (m - 255 (1 - a)) / a: a = 128/255, m = 255 -> 255; m = 127 -> (127 - 127) / a = 0;
  // m = 191 -> 64 * 255 / 128 = 127.5 -> 128; a = 51/255 = 0.2, m = 224 -> (224 - 204) * 5 = 100.
  const Case cases[] = {
      {{255, 127, 191, 128}, {255, 0, 128}},
      {{224, 204, 255, 51}, {100, 0, 255}},
      {{100, 0, 200, 1}, {0, 0, 0}},         // darker than the matte allows: clamped at 0
      {{12, 34, 56, 255}, {12, 34, 56}},    // opaque: untouched
      {{255, 255, 255, 0}, {255, 255, 255}},  // fully transparent: left alone
  };
  for (const Case& c : cases) {
    PixelBuffer pixel = Solid(1, 1, c.matted[0], c.matted[1], c.matted[2], c.matted[3]);
    StripWhiteMatte(pixel.data.data(), pixel.PixelCount());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel.data[i], c.expected[i]) << "alpha " << int(c.matted[3]);
    EXPECT_EQ(pixel.data[3], c.matted[3]);
  }
}

TEST(OverMatte, PutsTheMatteColourUnderTransparency) {
  const PixelBuffer pixel = Solid(1, 1, 200, 100, 0, 128);
  const PixelBuffer onBlack = OverMatte(pixel, 0);
  const PixelBuffer onWhite = OverMatte(pixel, 255);
  // 200 * 128/255 = 100.4; on white + 255 * 127/255 = 127.
  EXPECT_EQ(onBlack.data, (std::vector<std::uint8_t>{100, 50, 0, 255}));
  // Each colour is 127 above its value on black, the background's share at alpha 128: 50.2 + 127 =
  // 177.2 -> 177.
  EXPECT_EQ(onWhite.data, (std::vector<std::uint8_t>{227, 177, 127, 255}));
}

}  // namespace

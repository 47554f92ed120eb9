/*
 * Checks how CompositeOver lays one picture over another, using single-colour pictures so that a
 * few pixels stand for the whole. The cases cover the blending formula, inputs without an alpha
 * channel and overlays whose height differs from the output size passed as the last two arguments.
 * Where base and overlay are both fully transparent, the base's colour has to survive.
 */
#include "tintara/image/composite_over.h"

#include <gtest/gtest.h>

#include "tests/tintara/image/image_fixtures.h"

namespace {

using image_fixtures::Solid;

// One blend with its inputs and result as red, green, blue, alpha; what names the case in a
// failure message.
struct OverCase {
  const char* what;
  std::uint8_t base[4];
  std::uint8_t overlay[4];
  std::uint8_t expected[4];
};

// Expected values worked by hand from a_out = a_o + a_b (1 - a_o),
// c_out = (c_o a_o + c_b a_b (1 - a_o)) / a_out, rounded to the nearest level.
TEST(CompositeOver, StraightAlphaOverMatchesHandComputedPixels) {
  // In the first row red is 255 * 128/255 = 128 and blue 255 * 127/255 = 127, with alpha at 255
  // because the base is opaque.
  const OverCase cases[] = {
      {"opaque base, half-transparent overlay", {0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
      {"opaque base, opaque overlay", {10, 20, 30, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
      {"opaque base, invisible overlay", {10, 20, 30, 255}, {200, 100, 50, 0}, {10, 20, 30, 255}},
      // a_out = 0.502 + 0 = 0.502; only the overlay's colour counts.
      {"transparent base, half-transparent overlay", {0, 0, 255, 0}, {255, 0, 0, 128}, {255, 0, 0, 128}},
      {"transparent base, opaque overlay", {9, 9, 9, 0}, {1, 2, 3, 255}, {1, 2, 3, 255}},
      {"transparent base, invisible overlay keeps the base", {9, 8, 7, 0}, {1, 2, 3, 0}, {9, 8, 7, 0}},
      // a_o = 128/255, a_b = 128/255: a_out = 0.502 + 0.502 * 0.498 = 0.7520 -> 191.8 -> 192;
      // red = 255 * 0.502 / 0.752 = 170.2 -> 170; blue = 255 * 0.25 / 0.752 = 84.8 -> 85.
      {"half base, half overlay", {0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
      // a_o = 64/255 = 0.251, a_b = 1: green = 200 * 0.251 + 100 * 0.749 = 125.1 -> 125.
      {"opaque base, quarter overlay", {0, 100, 0, 255}, {0, 200, 0, 64}, {0, 125, 0, 255}},
  };
  for (const OverCase& c : cases) {
    const PixelBuffer base = Solid(2, 2, c.base[0], c.base[1], c.base[2], c.base[3]);
    const PixelBuffer overlay = Solid(2, 2, c.overlay[0], c.overlay[1], c.overlay[2], c.overlay[3]);
    const PixelBuffer result = CompositeOver(base, overlay, 2, 2);
    // Stops here on a mismatch, since the offsets below assume four bytes per pixel.
    ASSERT_EQ(result.channels, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(result.data[i], c.expected[i]) << c.what << ", channel " << i;
    // In a 2 x 2 picture the last pixel starts at byte 3 * 4 = 12, so this shows that the blend
    // reached the end.
    EXPECT_EQ(result.data[12 + 3], c.expected[3]) << c.what << ": last pixel";
  }
}

TEST(CompositeOver, ThreeChannelInputsCountAsOpaque) {
  PixelBuffer base = MakePixelBuffer(1, 1, 3);
  base.data = {10, 20, 30};
  // The overlay has alpha 0, so the result is the base itself, with 255 filled in as its alpha.
  const PixelBuffer result = CompositeOver(base, Solid(1, 1, 250, 0, 0, 0), 1, 1);
  EXPECT_EQ(result.data, (std::vector<std::uint8_t>{10, 20, 30, 255}));
}

TEST(CompositeOver, ATallerOverlayIsCutAndAShorterOneLeavesTheBaseBelow) {
  const PixelBuffer base = Solid(2, 3, 0, 0, 255, 255);
  const PixelBuffer tall = Solid(2, 5, 255, 0, 0, 255);
  const PixelBuffer shortOne = Solid(2, 1, 255, 0, 0, 255);
  const PixelBuffer cut = CompositeOver(base, tall, 2, 3);
  EXPECT_EQ(cut.height, 3);
  // The last column of the last row kept, still covered by the overlay.
  EXPECT_EQ(cut.At(1, 2)[0], 255);
  const PixelBuffer partly = CompositeOver(base, shortOne, 2, 3);
  EXPECT_EQ(partly.At(0, 0)[0], 255);
  // Row 1 lies below the one-row overlay, so red stays 0 and the base's blue shows.
  EXPECT_EQ(partly.At(0, 1)[0], 0);
  EXPECT_EQ(partly.At(0, 1)[2], 255);
}

}  // namespace

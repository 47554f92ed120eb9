#include "tintara/image/tga_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/isolated_decode.h"

namespace {

using image_fixtures::Pattern;

struct SixteenBitCase {
  const char* what;
  int bits;        // 15 or 16
  int alphaBits;   // of the header's descriptor
  bool runLength;
  bool topDown;
  bool rightToLeft;
};

int Quantized(std::uint8_t value) { return static_cast<int>(std::lround(value * 31 / 255.0)); }

// A 16-bit TGA file of the pixels (5 bits a channel, the alpha bit set where alpha >= 128) and the
// pixels it stands for by the format's definition: v * 255 / 31, alpha from the bit only where
// the header gives the image one alpha bit.
std::vector<std::uint8_t> SixteenBitTga(const SixteenBitCase& c, const PixelBuffer& image, PixelBuffer& expected) {
  std::vector<std::uint8_t> file(18, 0);
  file[2] = c.runLength ? 10 : 2;
  file[12] = static_cast<std::uint8_t>(image.width);
  file[14] = static_cast<std::uint8_t>(image.height);
  file[16] = static_cast<std::uint8_t>(c.bits);
  file[17] = static_cast<std::uint8_t>(c.alphaBits | (c.rightToLeft ? 0x10 : 0) | (c.topDown ? 0x20 : 0));
  expected = MakePixelBuffer(image.width, image.height, 4);
  std::vector<int> stored;
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      const int x = c.rightToLeft ? image.width - 1 - column : column;
      const int y = c.topDown ? row : image.height - 1 - row;
      const std::uint8_t* p = image.At(x, y);
      const int r = Quantized(p[0]), g = Quantized(p[1]), b = Quantized(p[2]);
      const bool alphaBit = p[3] >= 128;
      stored.push_back((alphaBit ? 0x8000 : 0) | (r << 10) | (g << 5) | b);
      std::uint8_t* want = expected.At(x, y);
      want[0] = static_cast<std::uint8_t>(std::lround(r * 255 / 31.0));
      want[1] = static_cast<std::uint8_t>(std::lround(g * 255 / 31.0));
      want[2] = static_cast<std::uint8_t>(std::lround(b * 255 / 31.0));
      want[3] = c.bits == 16 && c.alphaBits == 1 && !alphaBit ? 0 : 255;
    }
  }
  auto put = [&](int value) {
    file.push_back(static_cast<std::uint8_t>(value));
    file.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  if (!c.runLength) {
    for (int value : stored) put(value);
    return file;
  }
  std::vector<std::vector<std::uint8_t>> pixels;
  for (int value : stored) pixels.push_back({static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
  const std::vector<std::uint8_t> packets = image_fixtures::TgaRunLength(pixels);
  file.insert(file.end(), packets.begin(), packets.end());
  return file;
}

// Bands of equal pixels, so that run-length files have both kinds of packet.
PixelBuffer Banded(int width, int height) {
  PixelBuffer image = Pattern(width, height, 4, 3);
  for (int y = 0; y < height; y += 3) {
    for (int x = 0; x < width; ++x) std::copy(image.At(0, y), image.At(0, y) + 4, image.At(x, y));
  }
  return image;
}

const SixteenBitCase CASES[] = {
    {"16-bit with alpha, bottom up", 16, 1, false, false, false},
    {"16-bit with alpha, top down", 16, 1, false, true, false},
    {"16-bit without alpha bits", 16, 0, false, false, false},
    {"15-bit", 15, 0, false, true, false},
    {"right to left", 16, 1, false, false, true},
    {"run-length with alpha", 16, 1, true, false, false},
    {"run-length 15-bit, top down", 15, 0, true, true, false},
};

TEST(SixteenBitTga, DecodesToTheFormatsDefinition) {
  const PixelBuffer image = Banded(37, 11);
  for (const SixteenBitCase& c : CASES) {
    PixelBuffer expected;
    const std::vector<std::uint8_t> file = SixteenBitTga(c, image, expected);
    std::string failure;
    ASSERT_EQ(CheckTga(file, failure), TgaCheck::Ours) << c.what << ": " << failure;
    PixelBuffer decoded;
    ASSERT_TRUE(DecodeTga(file, decoded, failure)) << c.what << ": " << failure;
    EXPECT_EQ(image_fixtures::MaxDifference(decoded, expected), 0) << c.what;
  }
}

TEST(SixteenBitTga, GoesThroughTheDecoderProgram) {
  test_support::TempFolder folder;
  PixelBuffer expected;
  folder.WriteBytes("sixteen.TGA", SixteenBitTga(CASES[5], Banded(20, 9), expected));
  PixelBuffer decoded;
  std::string failure;
  ASSERT_TRUE(DecodeIsolated(folder.At("sixteen.TGA"), decoded, failure)) << failure;
  EXPECT_EQ(decoded.data, expected.data);
}

std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// No made-up pixels: image data that does not fit, raw or run-length, is refused.
TEST(TgaCheck, FilesWhoseDataDoesNotFitAreRefused) {
  PixelBuffer expected;
  const std::vector<std::uint8_t> runLength = SixteenBitTga(CASES[5], Banded(16, 6), expected);
  const std::vector<std::uint8_t> raw = SixteenBitTga(CASES[0], Banded(16, 6), expected);
  const std::vector<std::uint8_t> trueColour = image_fixtures::EncodeTga(Pattern(6, 5, 4), false);
  // One run packet for all 16 pixels of a 4 x 4 image, then a raw packet too many.
  std::vector<std::uint8_t> overshoot(18, 0);
  overshoot[2] = 10, overshoot[12] = 4, overshoot[14] = 4, overshoot[16] = 32;
  overshoot.insert(overshoot.end(), {0x8E, 1, 2, 3, 4, 0x01, 1, 2, 3, 4, 5, 6, 7, 8});
  // Four palette entries, and a pixel naming the ninth.
  std::vector<std::uint8_t> palette(18, 0);
  palette[1] = 1, palette[2] = 1, palette[5] = 4, palette[7] = 24, palette[12] = 2, palette[14] = 2, palette[16] = 8;
  palette.insert(palette.end(), 12, 0x40);
  palette.insert(palette.end(), {0, 1, 3, 8});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  const Case cases[] = {
      {"run-length cut in a packet", std::vector<std::uint8_t>(runLength.begin(), runLength.end() - 1)},
      {"run-length cut at a packet", std::vector<std::uint8_t>(runLength.begin(), runLength.begin() + 18)},
      {"raw cut short", std::vector<std::uint8_t>(raw.begin(), raw.end() - 1)},
      {"32-bit cut short", std::vector<std::uint8_t>(trueColour.begin(), trueColour.end() - 3)},
      {"a packet past the image", std::vector<std::uint8_t>(overshoot.begin(), overshoot.begin() + 23)},
      {"colour past the palette", palette},
      {"no width", Patched(raw, 12, 0)},
      {"header only", std::vector<std::uint8_t>(raw.begin(), raw.begin() + 17)},
      {"identification past the end", Patched(std::vector<std::uint8_t>(raw.begin(), raw.begin() + 40), 0, 255)},
      {"compressed with a code", Patched(raw, 2, 32)},
      {"16-bit palette", Patched(Patched(palette, 7, 16), 1, 1)},
  };
  for (const Case& c : cases) {
    std::string failure;
    EXPECT_EQ(CheckTga(c.file, failure), TgaCheck::Refused) << c.what;
    EXPECT_FALSE(failure.empty()) << c.what;
  }
  std::string failure;
  EXPECT_EQ(CheckTga(std::vector<std::uint8_t>(palette.begin(), palette.end() - 1), failure), TgaCheck::Refused);
  std::vector<std::uint8_t> inPalette = palette;
  inPalette.back() = 3;
  EXPECT_EQ(CheckTga(inPalette, failure), TgaCheck::Ours) << failure;
  EXPECT_EQ(CheckTga(trueColour, failure), TgaCheck::Ours) << failure;
}

}  // namespace

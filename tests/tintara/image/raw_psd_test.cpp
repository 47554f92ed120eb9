/*
 * Checks DecodeRawPsd, which reads uncompressed RGB Photoshop data itself, answers NotRaw for what
 * it leaves to the image library and Damaged for data that does not fit its header. CleanColour
 * and MattedPixels build a 5 by 3 image whose values are known before and after it is laid over
 * white, and EncodePsd turns it into file bytes. The tests pass such bytes to DecodeRawPsd, or as
 * files to DecodeIsolated and ImageStore, where raw and compressed files must give the same
 * pixels.
 */
#include "tintara/image/raw_psd.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/image_store.h"
#include "tintara/image/isolated_decode.h"

namespace {

using image_fixtures::EncodePsd;
using image_fixtures::StoredPixels;
using test_support::TempFolder;
using test_support::WorkingFolder;

// Alphas by column: opaque, transparent and partial ones.
constexpr std::uint8_t ALPHAS[] = {255, 0, 128, 191, 96};
constexpr int WIDTH = 5;
constexpr int HEIGHT = 3;

// Colours every pixel differs in, before the white matte.
void CleanColour(int x, int y, std::uint8_t* rgb) {
  // Over this image red runs from 20 to 182, green from 136 to 200 and blue from 10 to 190, so no
  // cast wraps; a larger WIDTH or HEIGHT needs these formulas checked again.
  rgb[0] = static_cast<std::uint8_t>(20 + 40 * x + y);
  rgb[1] = static_cast<std::uint8_t>(200 - 30 * y - x);
  rgb[2] = static_cast<std::uint8_t>(10 + 45 * ((x + y) % 5));
}

// The pixels as a Photoshop merged image holds them: laid over white by their alpha.
PixelBuffer MattedPixels(int channels) {
  PixelBuffer image = MakePixelBuffer(WIDTH, HEIGHT, channels);
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      std::uint8_t clean[3];
      CleanColour(x, y, clean);
      const int alpha = channels == 4 ? ALPHAS[x] : 255;
      std::uint8_t* p = image.At(x, y);
      // Adding 127 rounds the division to the nearest level. At x = 2, y = 0 red is 100 and alpha
      // 128: (12800 + 32385 + 127) / 255 gives 177. Alpha 255 leaves the colour as it was and
      // alpha 0 gives pure white.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((clean[c] * alpha + 255 * (255 - alpha) + 127) / 255);
      if (channels == 4) p[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return image;
}

TEST(RawPsd, UncompressedAndCompressedFilesDecodeToTheFilePixels) {
  TempFolder folder;
  for (int channels : {3, 4}) {
    // The decoder hands back four channels even for a three-channel file, so the expected pixels
    // are widened the same way.
    const PixelBuffer expected = ToRgba(MattedPixels(channels));
    for (bool compressed : {false, true}) {
      const std::string file = std::string(compressed ? "rle" : "raw") + std::to_string(channels) + ".psd";
      folder.WriteBytes(file, EncodePsd(MattedPixels(channels), compressed));
      PixelBuffer decoded;
      ASSERT_TRUE(DecodeIsolated(folder.At(file), decoded)) << file;
      EXPECT_EQ(decoded.width, WIDTH) << file;
      EXPECT_EQ(decoded.height, HEIGHT) << file;
      EXPECT_EQ(decoded.data, expected.data) << file;
    }
  }
}

// Both kinds of file lose the white matte the same way, or keep it with the option set.
TEST(RawPsd, TheStoreTreatsUncompressedFilesAsCompressedOnes) {
  TempFolder folder;
  WorkingFolder inside{folder.path()};
  folder.WriteBytes("Mods/raw.psd", EncodePsd(MattedPixels(4), false));
  folder.WriteBytes("Mods/rle.psd", EncodePsd(MattedPixels(4), true));
  for (bool strip : {true, false}) {
    ImageStore store;
    store.stripPremultAlpha = strip;
    ASSERT_NE(store.Load("Raw", "Mods\\raw.psd", true), 0u);
    ASSERT_NE(store.Load("Rle", "Mods\\rle.psd", true), 0u);
    const PixelBuffer raw = StoredPixels(store, "Raw");
    EXPECT_EQ(raw.data, StoredPixels(store, "Rle").data) << "strip " << strip;
    ASSERT_EQ(raw.PixelCount(), static_cast<std::size_t>(WIDTH * HEIGHT));
    const PixelBuffer matted = MattedPixels(4);
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        const std::uint8_t* p = raw.At(x, y);
        ASSERT_EQ(p[3], ALPHAS[x]);
        // At alpha 0 the matted colour is white whatever lay beneath, so nothing can be recovered
        // and the store keeps the file's value even when stripping.
        if (!strip || ALPHAS[x] == 0) {
          for (int c = 0; c < 3; ++c) EXPECT_EQ(p[c], matted.At(x, y)[c]) << x << "," << y;
          continue;
        }
        std::uint8_t clean[3];
        CleanColour(x, y, clean);
        // The matte was rounded by up to half a level, and undoing it at the smallest partial
        // alpha, 96, stretches that to 0.5 * 255 / 96 = 1.33. Rounding the result again can bring
        // the difference to 2.
        for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(p[c] - clean[c]), 2) << x << "," << y << " channel " << c;
      }
    }
  }
}

TEST(RawPsd, FilesThatAreNotUncompressedRgbAreLeftToTheLibrary) {
  const std::vector<std::uint8_t> raw = EncodePsd(MattedPixels(4), false);
  // Each call copies the good file and alters one byte. PSD numbers are big-endian, so the odd
  // offsets 5, 13, 23 and 25 are the low bytes of version, channel count, depth and colour mode.
  auto changed = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = raw;
    bytes[at] = value;
    return bytes;
  };
  // The image resources claim more bytes than the file has: where the image starts is unknown.
  std::vector<std::uint8_t> longResources = changed(32, 0x7F);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"compressed", EncodePsd(MattedPixels(4), true)},
      {"not a Photoshop file", changed(0, 'X')},
      {"large-document version", changed(5, 2)},
      {"two channels", changed(13, 2)},
      {"16 bits per channel", changed(23, 16)},
      {"CMYK", changed(25, 4)},
      {"sections past the end", longResources},
      {"header only", std::vector<std::uint8_t>(raw.begin(), raw.begin() + 26)},
  };
  for (const Case& c : cases) {
    PixelBuffer pixels;
    EXPECT_EQ(DecodeRawPsd(c.bytes, pixels), RawPsdResult::NotRaw) << c.what;
    EXPECT_TRUE(pixels.data.empty()) << c.what;
  }
  // The unaltered bytes must decode, which shows that the altered byte alone caused the refusals
  // built from them. The white matte is still in place at this level.
  PixelBuffer pixels;
  ASSERT_EQ(DecodeRawPsd(raw, pixels), RawPsdResult::Decoded);
  EXPECT_EQ(pixels.data, MattedPixels(4).data);
}

TEST(RawPsd, UncompressedImagesThatDoNotFitFailWithoutReadingPastTheFile) {
  TempFolder folder;
  const std::vector<std::uint8_t> raw = EncodePsd(MattedPixels(4), false);
  auto withHeader = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> bytes = raw;
    // Writes the value high byte first: 16385 becomes 00 00 40 01.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    return bytes;
  };
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
  };
  // Bytes 14 and 18 start the height and width. The huge width needs 0x40000000 * 3 * 4 bytes,
  // which is exactly three times 2^32, so a size worked out in 32 bits would wrap to 0 and seem to
  // fit.
  const Case cases[] = {
      {"short.psd", std::vector<std::uint8_t>(raw.begin(), raw.end() - 1)},
      {"taller.psd", withHeader(14, HEIGHT + 1)},
      {"huge.psd", withHeader(18, 0x40000000)},
      {"wide.psd", withHeader(18, 16385)},
      {"zero.psd", withHeader(14, 0)},
  };
  for (const Case& c : cases) {
    PixelBuffer pixels;
    EXPECT_EQ(DecodeRawPsd(c.bytes, pixels), RawPsdResult::Damaged) << c.file;
    folder.WriteBytes(c.file, c.bytes);
    PixelBuffer decoded;
    EXPECT_FALSE(DecodeIsolated(folder.At(c.file), decoded)) << c.file;
  }
}

}  // namespace

#include "tintara/image/dds_writer.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/isolated_decode.h"
#include "tintara/image/byte_order.h"

namespace {

using image_fixtures::Pattern;
using test_support::TempFolder;

// Needs four bytes from at onwards and does not check for them; the header test compares the file
// size first.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) { return ReadLittleEndian32(&bytes[at]); }

// Holds the fields that differ between encodings; those equal for all are written out in the
// test's loop.
struct HeaderCase {
  const char* what;
  int channels;
  DdsEncoding encoding;
  std::uint32_t headerFlags, pitchOrSize, formatFlags, fourCc, bits, red, alpha;
  std::size_t fileSize;
};

// Header fields a reader relies on, for a 20 x 12 image (5 x 3 blocks of 4 x 4).
TEST(DdsWriter, HeadersDescribeTheSurface) {
  // pitchOrSize has two meanings: for block formats the bytes of the whole picture (15 blocks * 8
  // = 120 for DXT1), for uncompressed ones the bytes of a row (20 * 4 = 80 for RGBA). The 128 in
  // the file sizes is the 4-byte magic plus the 124-byte header.
  const HeaderCase cases[] = {
      {"DXT1", 4, DdsEncoding::Dxt1, 0x81007, 15 * 8, 0x4, 0x31545844, 0, 0, 0, 128 + 15 * 8},
      {"DXT5", 4, DdsEncoding::Dxt5, 0x81007, 15 * 16, 0x4, 0x35545844, 0, 0, 0, 128 + 15 * 16},
      {"RGBA", 4, DdsEncoding::Uncompressed, 0x100F, 80, 0x41, 0, 32, 0xFF0000, 0xFF000000u, 128 + 20 * 12 * 4},
      {"RGB", 3, DdsEncoding::Uncompressed, 0x100F, 60, 0x40, 0, 24, 0xFF0000, 0, 128 + 20 * 12 * 3},
  };
  for (const HeaderCase& c : cases) {
    const std::vector<std::uint8_t> file = EncodeDds(Pattern(20, 12, c.channels), c.encoding);
    ASSERT_EQ(file.size(), c.fileSize) << c.what;
    EXPECT_EQ(U32(file, 0), 0x20534444u) << c.what;  // "DDS "
    EXPECT_EQ(U32(file, 4), 124u) << c.what;
    EXPECT_EQ(U32(file, 8), c.headerFlags) << c.what;
    // Height comes before width in the header; the picture is not square so that a swap would
    // show.
    EXPECT_EQ(U32(file, 12), 12u) << c.what;
    EXPECT_EQ(U32(file, 16), 20u) << c.what;
    EXPECT_EQ(U32(file, 20), c.pitchOrSize) << c.what;
    EXPECT_EQ(U32(file, 28), 0u) << c.what << ": no mipmaps";
    EXPECT_EQ(U32(file, 76), 32u) << c.what;
    EXPECT_EQ(U32(file, 80), c.formatFlags) << c.what;
    // The four letters read as a little-endian number, so "DXT1" has 'D' (0x44) in the lowest
    // byte.
    EXPECT_EQ(U32(file, 84), c.fourCc) << c.what;
    EXPECT_EQ(U32(file, 88), c.bits) << c.what;
    // The mask 0xFF0000 puts red in the third byte of a pixel, in line with the blue, green, red
    // order tested below.
    EXPECT_EQ(U32(file, 92), c.red) << c.what;
    EXPECT_EQ(U32(file, 104), c.alpha) << c.what;
    EXPECT_EQ(U32(file, 108), 0x1000u) << c.what;
  }
}

TEST(DdsWriter, UncompressedPixelsAreStoredBlueGreenRedAlpha) {
  PixelBuffer pixel = MakePixelBuffer(1, 1, 4);
  pixel.data = {1, 2, 3, 4};
  std::vector<std::uint8_t> file = EncodeDds(pixel, DdsEncoding::Uncompressed);
  // Pixel data starts after the 128 bytes of magic and header. Four different values make any
  // swapped pair visible.
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 128, file.end()), (std::vector<std::uint8_t>{3, 2, 1, 4}));
}

bool HaveImageMagick() { return std::system("convert -version > /dev/null 2>&1") == 0; }

// The file's pixels as ImageMagick decodes them, 8-bit RGBA; empty when it cannot.
PixelBuffer ReadWithImageMagick(const std::string& path, int width, int height) {
  PixelBuffer pixels = MakePixelBuffer(width, height, 4);
  const std::string command = "convert '" + path + "' -depth 8 rgba:- 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  const std::size_t got = std::fread(pixels.data.data(), 1, pixels.data.size(), pipe);
  const bool extra = std::fgetc(pipe) != EOF;
  // pclose comes first so that the process is waited for in every case; a short or overlong output
  // counts as a failure.
  if (pclose(pipe) != 0 || got != pixels.data.size() || extra) return {};
  return pixels;
}

// What the writer wrote, decoded again by the image library and, when it is installed, by
// ImageMagick: the headers have to be what other tools expect as well.
TEST(DdsWriter, FilesReadBackExactOrWithinThePsnrFloor) {
  TempFolder folder;
  struct Case {
    const char* file;
    int channels;
    DdsEncoding encoding;
    double psnrFloor;  // 0: exact
  };
  const Case cases[] = {
      {"rgba.dds", 4, DdsEncoding::Uncompressed, 0},
      {"rgb.dds", 3, DdsEncoding::Uncompressed, 0},
      {"dxt5.dds", 4, DdsEncoding::Dxt5, 33},
      {"dxt1.dds", 3, DdsEncoding::Dxt1, 33},
      {"odd.dds", 4, DdsEncoding::Dxt5, 33},
  };
  // Asked once, as every call starts a process.
  const bool magick = HaveImageMagick();
  if (!magick) std::printf("ImageMagick is not installed: files checked with the image library only\n");
  for (const Case& c : cases) {
    const bool odd = std::string(c.file) == "odd.dds";
    // 37 x 19 is no multiple of the 4 x 4 block, so the file holds 10 x 5 blocks and a reader has
    // to cut the padding back off.
    const PixelBuffer source = Pattern(odd ? 37 : 64, odd ? 19 : 48, c.channels, 3);
    // Three-channel files read back opaque.
    const PixelBuffer original = ToRgba(source);
    ASSERT_TRUE(WriteDds(folder.At(c.file), source, c.encoding)) << c.file;
    PixelBuffer decoded;
    ASSERT_TRUE(DecodeIsolated(folder.At(c.file), decoded)) << c.file;
    // Each result carries its reader's name, so a failure tells which of the two disagreed.
    std::vector<std::pair<const char*, PixelBuffer>> readers = {{"image library", decoded}};
    if (magick) {
      readers.push_back({"ImageMagick", ReadWithImageMagick(folder.At(c.file), original.width, original.height)});
    }
    for (const auto& [reader, read] : readers) {
      // Sizes are settled before pixels are compared; an empty buffer from a failed ImageMagick
      // run stops here.
      ASSERT_EQ(read.width, original.width) << c.file << " by " << reader;
      ASSERT_EQ(read.height, original.height) << c.file << " by " << reader;
      if (c.psnrFloor == 0) {
        EXPECT_EQ(image_fixtures::MaxDifference(read, original), 0) << c.file << " by " << reader;
      } else {
        // Block compression loses detail, so the pictures need to be close but not equal.
        EXPECT_GT(image_fixtures::Psnr(read, original, c.channels), c.psnrFloor) << c.file << " by " << reader;
      }
    }
  }
}

TEST(DdsWriter, Dxt1IsOpaqueWhateverTheAlphaWas) {
  TempFolder folder;
  // Alpha 0 throughout, the strongest case for a writer that might use DXT1's transparent index.
  const PixelBuffer seeThrough = image_fixtures::Solid(8, 8, 200, 100, 50, 0);
  ASSERT_TRUE(WriteDds(folder.At("clear.dds"), seeThrough, DdsEncoding::Dxt1));
  PixelBuffer decoded;
  ASSERT_TRUE(DecodeIsolated(folder.At("clear.dds"), decoded));
  EXPECT_EQ(decoded.At(3, 3)[3], 255);
  // DXT1 stores red in 5 bits: 200 lies between step 24 (about 197) and step 25 (about 206), so an
  // exact match cannot be expected.
  EXPECT_NEAR(decoded.At(3, 3)[0], 200, 8);
}

// A reader of the file written here from its bytes alone: the levels the header announces, one
// after another, blocks decoded by the compression library, pixels as RGBA.
struct ReadBackLevels {
  std::uint32_t flags = 0, mipCount = 0, caps = 0;
  std::vector<PixelBuffer> levels;
  std::size_t bytesLeft = 0;
};

ReadBackLevels ReadLevels(const std::vector<std::uint8_t>& file) {
  ReadBackLevels read;
  if (file.size() < 128) return read;
  read.flags = U32(file, 8);
  read.mipCount = U32(file, 28);
  read.caps = U32(file, 108);
  int width = static_cast<int>(U32(file, 16)), height = static_cast<int>(U32(file, 12));
  const std::uint32_t fourCc = U32(file, 84), bits = U32(file, 88);
  const int squishFlags = fourCc == 0x31545844 ? squish::kDxt1 : squish::kDxt5;
  const int levels = (read.flags & 0x20000) ? static_cast<int>(read.mipCount) : 1;
  std::size_t at = 128;
  for (int i = 0; i < levels; ++i) {
    PixelBuffer level = MakePixelBuffer(width, height, 4);
    const std::size_t size = fourCc != 0 ? static_cast<std::size_t>(squish::GetStorageRequirements(width, height, squishFlags))
                                         : level.PixelCount() * (bits / 8);
    if (at + size > file.size()) return read;
    if (fourCc != 0) {
      squish::DecompressImage(level.data.data(), width, height, file.data() + at, squishFlags);
    } else {
      for (std::size_t p = 0; p < level.PixelCount(); ++p) {
        const std::uint8_t* from = file.data() + at + p * (bits / 8);
        std::uint8_t* to = level.data.data() + p * 4;
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = bits == 32 ? from[3] : 255;
      }
    }
    at += size;
    read.levels.push_back(std::move(level));
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  read.bytesLeft = file.size() - at;
  return read;
}

// sRGB of a linear-light value, from the format's definition.
int Srgb(double linear) {
  return static_cast<int>(std::lround(255 * (linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055)));
}

TEST(DdsWriterMipmaps, EveryLevelDownToOnePixelIsStoredAndAnnounced) {
  struct Case {
    int width, height, channels;
    DdsEncoding encoding;
    std::vector<std::pair<int, int>> sizes;
  };
  const Case cases[] = {
      {64, 16, 4, DdsEncoding::Dxt5, {{64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
      {37, 19, 4, DdsEncoding::Uncompressed, {{37, 19}, {18, 9}, {9, 4}, {4, 2}, {2, 1}, {1, 1}}},
      {20, 12, 3, DdsEncoding::Dxt1, {{20, 12}, {10, 6}, {5, 3}, {2, 1}, {1, 1}}},
      {12, 5, 3, DdsEncoding::Uncompressed, {{12, 5}, {6, 2}, {3, 1}, {1, 1}}},
      {1, 1, 4, DdsEncoding::Dxt5, {{1, 1}}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
    const ReadBackLevels read = ReadLevels(EncodeDds(Pattern(c.width, c.height, c.channels, 5), c.encoding, true));
    ASSERT_EQ(read.levels.size(), c.sizes.size()) << what;
    EXPECT_EQ(read.bytesLeft, 0u) << what;
    EXPECT_EQ(read.mipCount, c.sizes.size() > 1 ? c.sizes.size() : 0u) << what;
    EXPECT_EQ((read.flags & 0x20000) != 0, c.sizes.size() > 1) << what << ": mip count flag";
    EXPECT_EQ(read.caps, c.sizes.size() > 1 ? 0x401008u : 0x1000u) << what << ": complex, mipmap, texture";
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      EXPECT_EQ(read.levels[i].width, c.sizes[i].first) << what << " level " << i;
      EXPECT_EQ(read.levels[i].height, c.sizes[i].second) << what << " level " << i;
    }
  }
}

// Fine detail averages in linear light: black and white stripes are the grey of half the light,
// not 128, and no pixel is dropped (that would leave black or white). Interior pixels only: the
// filter is clamped at the edges.
TEST(DdsWriterMipmaps, LevelsAverageInLinearLight) {
  PixelBuffer stripes = MakePixelBuffer(32, 32, 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) std::fill(stripes.At(x, y), stripes.At(x, y) + 4, (x + y) % 2 ? 0 : 255);
    for (int x = 0; x < 32; ++x) stripes.At(x, y)[3] = 255;
  }
  const int grey = Srgb(0.5);
  for (DdsEncoding encoding : {DdsEncoding::Uncompressed, DdsEncoding::Dxt5, DdsEncoding::Dxt1}) {
    const ReadBackLevels read = ReadLevels(EncodeDds(stripes, encoding, true));
    ASSERT_EQ(read.levels.size(), 6u);
    const int tolerance = encoding == DdsEncoding::Uncompressed ? 1 : 4;
    for (std::size_t i = 1; i < read.levels.size(); ++i) {
      const PixelBuffer& level = read.levels[i];
      const int margin = level.width > 2 ? 1 : 0;
      for (int y = margin; y < level.height - margin; ++y) {
        for (int x = margin; x < level.width - margin; ++x) {
          for (int c = 0; c < 3; ++c) {
            ASSERT_NEAR(level.At(x, y)[c], grey, tolerance) << "level " << i << " at " << x << ", " << y;
          }
          ASSERT_EQ(level.At(x, y)[3], 255);
        }
      }
    }
  }
}

// Transparent pixels lend no colour: white stripes between fully transparent black ones give
// white at half alpha. DXT1 carries no alpha, so there its stripes average to grey.
TEST(DdsWriterMipmaps, ColourIsWeightedByAlpha) {
  PixelBuffer stripes = MakePixelBuffer(16, 16, 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; x += 2) std::fill(stripes.At(x, y), stripes.At(x, y) + 4, 255);
  }
  struct Case {
    DdsEncoding encoding;
    int colour, alpha, tolerance;
  };
  for (const Case& c : {Case{DdsEncoding::Uncompressed, 255, 128, 1}, Case{DdsEncoding::Dxt5, 255, 128, 4},
                        Case{DdsEncoding::Dxt1, Srgb(0.5), 255, 4}}) {
    const ReadBackLevels read = ReadLevels(EncodeDds(stripes, c.encoding, true));
    ASSERT_EQ(read.levels.size(), 5u);
    const PixelBuffer& level = read.levels[1];
    for (int y = 0; y < level.height; ++y) {
      for (int x = 1; x < level.width - 1; ++x) {
        for (int ch = 0; ch < 3; ++ch) ASSERT_NEAR(level.At(x, y)[ch], c.colour, c.tolerance) << x << ", " << y;
        ASSERT_NEAR(level.At(x, y)[3], c.alpha, c.tolerance) << x << ", " << y;
      }
    }
  }
}

// A smaller level shows the image above it, smoothed: each pixel close to the mean of the four
// it covers, compared in linear light.
TEST(DdsWriterMipmaps, EachLevelShowsTheOneAbove) {
  const PixelBuffer image = Pattern(64, 64, 4, 9);
  const ReadBackLevels read = ReadLevels(EncodeDds(image, DdsEncoding::Uncompressed, true));
  ASSERT_EQ(read.levels.size(), 7u);
  auto linear = [](int v) { return v / 255.0 <= 0.04045 ? v / 255.0 / 12.92 : std::pow((v / 255.0 + 0.055) / 1.055, 2.4); };
  for (std::size_t i = 1; i < 4; ++i) {
    const PixelBuffer& above = read.levels[i - 1];
    const PixelBuffer& level = read.levels[i];
    for (int y = 0; y < level.height; ++y) {
      for (int x = 0; x < level.width; ++x) {
        double alpha = 0, colour = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const std::uint8_t* p = above.At(2 * x + dx, 2 * y + dy);
            alpha += p[3] / 4.0;
            colour += p[3] * linear(p[0]) / 4.0;
          }
        }
        ASSERT_NEAR(level.At(x, y)[3], alpha, 6) << "level " << i << " at " << x << ", " << y;
        if (alpha > 32) {
          ASSERT_NEAR(level.At(x, y)[0], Srgb(colour / alpha), 8) << "level " << i << " at " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace

/*
 * Checks the DDS files the program writes, first byte by byte and then by reading them back. The
 * header test compares fields at fixed offsets for each encoding, and another test pins the byte
 * order of uncompressed pixels. The round trips decode each file with the program's own decoder
 * and also with ImageMagick when it is installed, exactly for uncompressed data and against a
 * quality floor for the lossy block formats.
 */
#include "tintara/image/dds_writer.h"

#include <gtest/gtest.h>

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

}  // namespace

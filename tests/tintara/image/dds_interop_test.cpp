// Our DDS files as another common image tool reads them (ImageMagick, when installed).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/dds_writer.h"

namespace {

// The exit status is enough: the shell returns a non-zero one when the command does not exist.
bool HaveImageMagick() { return std::system("convert -version > /dev/null 2>&1") == 0; }

// The file's pixels as ImageMagick decodes them, 8-bit RGBA.
PixelBuffer ReadWithImageMagick(const std::string& path, int width, int height) {
  PixelBuffer pixels = MakePixelBuffer(width, height, 4);
  // The single quotes keep spaces in the path together, so the path itself must not contain a
  // single quote.
  const std::string command = "convert '" + path + "' -depth 8 rgba:- 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  const std::size_t got = std::fread(pixels.data.data(), 1, pixels.data.size(), pipe);
  // A byte beyond the expected size means that the picture is larger than width x height.
  const bool extra = std::fgetc(pipe) != EOF;
  // pclose stands first so that it runs whatever the other tests say; it waits for the process and
  // returns its status.
  if (pclose(pipe) != 0 || got != pixels.data.size() || extra) return {};
  return pixels;
}

TEST(DdsInterop, ImageMagickReadsEveryEncoding) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
  test_support::TempFolder folder;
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
  };
  for (const Case& c : cases) {
    const PixelBuffer original = image_fixtures::Pattern(64, 32, c.channels, 4);
    ASSERT_TRUE(WriteDds(folder.At(c.file), original, c.encoding)) << c.file;
    const PixelBuffer read = ReadWithImageMagick(folder.At(c.file), 64, 32);
    // A failed read comes back as an empty buffer and is stopped here, before pixels are compared.
    ASSERT_EQ(read.PixelCount(), original.PixelCount()) << c.file << " not read as 64 x 32";
    if (c.psnrFloor == 0) {
      // ImageMagick delivers four channels, so a three-channel original is widened to match.
      EXPECT_EQ(image_fixtures::MaxDifference(read, ToRgba(original)), 0) << c.file;
    } else {
      EXPECT_GT(image_fixtures::Psnr(read, ToRgba(original), c.channels), c.psnrFloor) << c.file;
    }
  }
}

}  // namespace

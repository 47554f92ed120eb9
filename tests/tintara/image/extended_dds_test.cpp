/*
 * Builds DX10 DDS files in memory from known pixels, decodes them and compares the result with the
 * pixels it started from. Dx10File supplies the input, apart from one plain DXT5 file; the tests
 * decode it intact in five formats, alter it and expect a refusal, and finally send a file on disk
 * through the isolated decoder. Uncompressed formats must come back exact, block-compressed ones
 * above a noise floor.
 */
#include "tintara/image/extended_dds.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cstring>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/dds_writer.h"
#include "tintara/image/isolated_decode.h"

namespace {

using image_fixtures::Pattern;

// A DX10 DDS file of the pixels in the DXGI format, made from our writer's header.
std::vector<std::uint8_t> Dx10File(const PixelBuffer& image, std::uint32_t dxgiFormat) {
  // The blank image only lends its width and height: the cut to 128 bytes keeps the magic and the
  // header and drops the DXT5 blocks.
  std::vector<std::uint8_t> file = EncodeDds(MakePixelBuffer(image.width, image.height, 4), DdsEncoding::Dxt5);
  file.resize(128);
  file[80] = 0x4;
  std::memcpy(file.data() + 84, "DX10", 4);
  // Format, dimension (3 is 2D), misc flags, array size and alpha mode: 20 bytes, so the pixels
  // start at offset 148.
  const std::uint32_t extended[5] = {dxgiFormat, 3, 0, 1, 0};
  file.insert(file.end(), reinterpret_cast<const std::uint8_t*>(extended),
              reinterpret_cast<const std::uint8_t*>(extended) + sizeof extended);
  const std::size_t start = file.size();
  const PixelBuffer rgba = ToRgba(image);
  if (dxgiFormat == 71 || dxgiFormat == 77) {
    const int flags = (dxgiFormat == 71 ? squish::kDxt1 : squish::kDxt5) | squish::kColourClusterFit;
    // Storage is counted in whole 4 x 4 blocks: 24 x 20 pixels make 30 blocks, 240 bytes as BC1
    // and 480 as BC3.
    file.resize(start + squish::GetStorageRequirements(image.width, image.height, flags));
    squish::CompressImage(rgba.data.data(), image.width, image.height, file.data() + start, flags);
    return file;
  }
  for (std::size_t i = 0; i < rgba.data.size(); i += 4) {
    // Format 28 stores red first, 87 and 88 blue first. The fourth byte of 88 is written as 0, so
    // a decoder that took it for alpha would fail the comparison.
    const bool bgr = dxgiFormat != 28;
    file.push_back(rgba.data[i + (bgr ? 2 : 0)]);
    file.push_back(rgba.data[i + 1]);
    file.push_back(rgba.data[i + (bgr ? 0 : 2)]);
    file.push_back(dxgiFormat == 88 ? 0 : rgba.data[i + 3]);
  }
  return file;
}

TEST(ExtendedDds, DecodesTheUsualFormats) {
  struct Case {
    const char* what;
    std::uint32_t format;
    int channels;
    double psnrFloor;  // 0: exact
  };
  const Case cases[] = {
      {"R8G8B8A8", 28, 4, 0}, {"B8G8R8A8", 87, 4, 0}, {"B8G8R8X8", 88, 3, 0}, {"BC1", 71, 3, 28}, {"BC3", 77, 4, 28},
  };
  for (const Case& c : cases) {
    const PixelBuffer original = Pattern(24, 20, c.channels, 5);
    PixelBuffer decoded;
    ASSERT_TRUE(DecodeExtendedDds(Dx10File(original, c.format), decoded)) << c.what;
    ASSERT_EQ(decoded.width, 24) << c.what;
    ASSERT_EQ(decoded.height, 20) << c.what;
    if (c.psnrFloor == 0) {
      EXPECT_EQ(image_fixtures::MaxDifference(decoded, ToRgba(original)), 0) << c.what;
    } else {
      EXPECT_GT(image_fixtures::Psnr(decoded, ToRgba(original), c.channels), c.psnrFloor) << c.what;
    }
  }
}

TEST(ExtendedDds, RefusesWhatItCannotDecodeSafely) {
  const PixelBuffer original = Pattern(16, 16, 4);
  const std::vector<std::uint8_t> good = Dx10File(original, 28);
  // The whole file is 148 + 16 x 16 x 4 = 1172 bytes; this one has 1171.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> unknownFormat = good;
  unknownFormat[128] = 10;  // R16G16B16A16 float
  std::vector<std::uint8_t> cube = good;
  cube[132] = 4;  // a 3D texture
  std::vector<std::uint8_t> huge = good;
  huge[13] = huge[17] = 0x7F;  // 32512 x 32512 claimed
  // Ends inside the extended header, which runs from 128 to 148.
  std::vector<std::uint8_t> tooShort(good.begin(), good.begin() + 140);
  std::vector<std::uint8_t> plain = EncodeDds(original, DdsEncoding::Dxt5);
  const std::pair<const char*, const std::vector<std::uint8_t>*> cases[] = {
      {"truncated", &truncated}, {"unknown format", &unknownFormat}, {"volume", &cube},
      {"huge", &huge},           {"short header", &tooShort},        {"no DX10 header", &plain},
  };
  for (const auto& [what, bytes] : cases) {
    PixelBuffer decoded;
    EXPECT_FALSE(DecodeExtendedDds(*bytes, decoded)) << what;
  }
  PixelBuffer decoded;
  // The unchanged file must decode, otherwise the refusals above would prove nothing.
  EXPECT_TRUE(DecodeExtendedDds(good, decoded));
}

TEST(ExtendedDds, FilesGoThroughTheDecoderProgram) {
  test_support::TempFolder folder;
  const PixelBuffer original = Pattern(32, 8, 4, 2);
  folder.WriteBytes("extended.dds", Dx10File(original, 87));
  PixelBuffer decoded;
  ASSERT_TRUE(DecodeIsolated(folder.At("extended.dds"), decoded));
  EXPECT_EQ(decoded.data, original.data);
}

}  // namespace

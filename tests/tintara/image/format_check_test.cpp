#include "tintara/image/format_check.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/dds_writer.h"

namespace {

using test_support::TempFolder;

// A DDS header with the given pixel format flags, FourCC and bit count.
std::vector<std::uint8_t> DdsHeader(std::uint32_t flags, const char* fourCc, std::uint32_t bits) {
  std::vector<std::uint8_t> bytes = EncodeDds(image_fixtures::Pattern(4, 4, 4), DdsEncoding::Uncompressed);
  auto put = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  put(80, flags);
  std::memcpy(bytes.data() + 84, fourCc, 4);
  put(88, bits);
  return bytes;
}

TEST(DecodeRoutes, FollowTheFileHeaders) {
  TempFolder folder;
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
    DecodeRoute route;
  };
  std::vector<std::uint8_t> tga16(18 + 32, 0), tga32(18 + 64, 0), tgaPalette16(18 + 16 + 48, 0);
  tga16[2] = 2, tga16[12] = 4, tga16[14] = 4, tga16[16] = 16;
  tga32[2] = 2, tga32[12] = 4, tga32[14] = 4, tga32[16] = 32;
  tgaPalette16[1] = 1, tgaPalette16[2] = 1, tgaPalette16[5] = 8, tgaPalette16[7] = 16, tgaPalette16[16] = 8;
  const Case cases[] = {
      {"dxt2.dds", DdsHeader(0x4, "DXT2", 0), DecodeRoute::Refused},
      {"dxt4.DDS", DdsHeader(0x4, "DXT4", 0), DecodeRoute::Refused},
      {"dx10.dds", DdsHeader(0x4, "DX10", 0), DecodeRoute::ExtendedDds},
      {"r5g6b5.dds", DdsHeader(0x40, "\0\0\0\0", 16), DecodeRoute::Refused},
      {"a8l8.dds", DdsHeader(0x20001, "\0\0\0\0", 16), DecodeRoute::Refused},
      {"dxt1.dds", DdsHeader(0x4, "DXT1", 0), DecodeRoute::Library},
      {"dxt5.dds", DdsHeader(0x4, "DXT5", 0), DecodeRoute::Library},
      {"argb.dds", DdsHeader(0x41, "\0\0\0\0", 32), DecodeRoute::Library},
      {"rgb.dds", DdsHeader(0x40, "\0\0\0\0", 24), DecodeRoute::Library},
      {"short.dds", {'D', 'D', 'S', ' '}, DecodeRoute::Library},
      {"dxt2-named.png", DdsHeader(0x4, "DXT2", 0), DecodeRoute::Library},
      {"sixteen.tga", tga16, DecodeRoute::Refused},
      {"palette16.tga", tgaPalette16, DecodeRoute::Refused},
      {"thirtytwo.tga", tga32, DecodeRoute::Library},
      {"merged.PSD", image_fixtures::EncodePsd(image_fixtures::Pattern(4, 4, 4), true), DecodeRoute::Photoshop},
  };
  for (const Case& c : cases) {
    folder.WriteBytes(c.file, c.bytes);
    EXPECT_EQ(ChooseDecodeRoute(folder.At(c.file)), c.route) << c.file;
  }
  EXPECT_EQ(ChooseDecodeRoute(folder.At("missing.dds")), DecodeRoute::Library);
}

}  // namespace

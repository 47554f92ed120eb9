// Our own decoders write straight into the decoder's room for the pixels, which may hold anything
// before (another image's pixels, or memory never set): they must write every byte of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/dds_decode.h"
#include "tintara/image/raw_psd.h"
#include "tintara/image/tga_file.h"

namespace {

using image_fixtures::Dx10Dds;
using image_fixtures::EncodePsd;
using image_fixtures::FourCcDds;
using image_fixtures::MaskedDds;
using image_fixtures::Pattern;
using image_fixtures::RandomBytes;

// A top-down 16-bit true-colour TGA with one bit of alpha and seeded pixels.
std::vector<std::uint8_t> SixteenBitTga(int width, int height) {
  std::vector<std::uint8_t> file(18, 0);
  file[2] = 2;
  file[12] = static_cast<std::uint8_t>(width);
  file[14] = static_cast<std::uint8_t>(height);
  file[16] = 16;
  file[17] = 0x20 | 1;
  const std::vector<std::uint8_t> pixels = RandomBytes(static_cast<std::size_t>(width) * height * 2, 5);
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

struct Case {
  const char* name;
  std::vector<std::uint8_t> file;
  // Into a destination, and into a zeroed buffer.
  std::function<bool(const std::vector<std::uint8_t>&, const PixelDestination&)> intoRoom;
  std::function<bool(const std::vector<std::uint8_t>&, PixelBuffer&)> intoBuffer;
};

TEST(OwnDecoders, WriteEveryByteOfTheirRoom) {
  std::string failure;
  const auto dds = [&](const std::vector<std::uint8_t>& file, const PixelDestination& to) { return DecodeDds(file, to, failure); };
  const auto ddsBuffer = [&](const std::vector<std::uint8_t>& file, PixelBuffer& to) { return DecodeDds(file, to, failure); };
  const auto tga = [&](const std::vector<std::uint8_t>& file, const PixelDestination& to) {
    return DecodeTga(file, to, failure);
  };
  const auto tgaBuffer = [&](const std::vector<std::uint8_t>& file, PixelBuffer& to) {
    return DecodeTga(file, to, failure);
  };
  const auto psd = [](const std::vector<std::uint8_t>& file, const PixelDestination& to) {
    return DecodeRawPsd(file, to) == RawPsdResult::Decoded;
  };
  const auto psdBuffer = [](const std::vector<std::uint8_t>& file, PixelBuffer& to) {
    return DecodeRawPsd(file, to) == RawPsdResult::Decoded;
  };
  const std::uint32_t rgb565[4] = {0xF800, 0x07E0, 0x001F, 0};
  const Case cases[] = {
      {"DXT1 with edge blocks", FourCcDds(13, 7, "DXT1", RandomBytes(4 * 2 * 8, 1)), dds, ddsBuffer},
      {"BC7", Dx10Dds(10, 6, 98, RandomBytes(3 * 2 * 16, 2)), dds, ddsBuffer},
      {"R5G6B5", MaskedDds(5, 3, 0x40, 16, rgb565, RandomBytes(5 * 3 * 2, 3)), dds, ddsBuffer},
      {"16-bit TGA", SixteenBitTga(7, 5), tga, tgaBuffer},
      {"raw Photoshop RGB", EncodePsd(Pattern(6, 4, 3, 4), false), psd, psdBuffer},
      {"raw Photoshop RGBA", EncodePsd(Pattern(6, 4, 4, 5), false), psd, psdBuffer},
  };
  for (const Case& c : cases) {
    PixelBuffer expected;
    ASSERT_TRUE(c.intoBuffer(c.file, expected)) << c.name << ": " << failure;
    std::vector<std::uint8_t> room;
    const auto garbage = [&](int width, int height) {
      room.assign(static_cast<std::size_t>(width) * height * 4, 0xA5);
      return room.data();
    };
    ASSERT_TRUE(c.intoRoom(c.file, garbage)) << c.name;
    EXPECT_EQ(room, expected.data) << c.name;
  }
}

// A file found unsound asks for no room; a destination without room fails the decode.
TEST(OwnDecoders, AskForRoomOnlyForSoundFiles) {
  std::string failure;
  int asked = 0;
  const auto counting = [&](int, int) {
    ++asked;
    return static_cast<std::uint8_t*>(nullptr);
  };
  std::vector<std::uint8_t> cut = FourCcDds(8, 8, "DXT5", RandomBytes(4 * 16, 6));
  cut.pop_back();
  EXPECT_FALSE(DecodeDds(cut, counting, failure));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(DecodeDds(FourCcDds(8, 8, "DXT5", RandomBytes(4 * 16, 6)), counting, failure));
  EXPECT_EQ(asked, 1);
}

}  // namespace

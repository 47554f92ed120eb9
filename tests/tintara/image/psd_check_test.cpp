#include "tintara/image/psd_check.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/isolated_decode.h"

namespace {

using image_fixtures::EncodePsd;
using image_fixtures::Pattern;

constexpr int WIDTH = 6, HEIGHT = 4, CHANNELS = 3;

// Where EncodePsd's merged image starts: its compression field.
std::size_t ImageAt(const std::vector<std::uint8_t>& file) { return PsdImageDataOffset(file); }

std::vector<std::uint8_t> WithBigEndian(std::vector<std::uint8_t> file, std::size_t at, std::uint32_t value,
                                        int count) {
  for (int i = 0; i < count; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * (count - 1 - i)));
  return file;
}

// No made-up pixels: a merged image whose rows, counts or packets do not fit is refused before
// the library sees it.
TEST(PsdCheck, MergedImagesThatDoNotFitTheFileAreRefused) {
  const std::vector<std::uint8_t> packed = EncodePsd(Pattern(WIDTH, HEIGHT, CHANNELS), true);
  const std::vector<std::uint8_t> raw = EncodePsd(Pattern(WIDTH, HEIGHT, CHANNELS), false);
  const std::size_t counts = ImageAt(packed) + 2;
  const std::size_t firstRow = counts + 2 * HEIGHT * CHANNELS;
  std::string failure;
  ASSERT_TRUE(CheckPsdContainer(packed, failure)) << failure;
  ASSERT_TRUE(CheckPsdContainer(raw, failure)) << failure;

  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  const Case cases[] = {
      {"cut in the last row", std::vector<std::uint8_t>(packed.begin(), packed.end() - 1)},
      {"cut in the row table",
       std::vector<std::uint8_t>(packed.begin(), packed.begin() + static_cast<long>(counts) + 5)},
      {"a row count past the end", WithBigEndian(packed, counts + 2 * (HEIGHT * CHANNELS - 1), 0x7000, 2)},
      // The first row's literal run claims one byte more than the row has.
      {"a row wider than the image", WithBigEndian(WithBigEndian(packed, firstRow, WIDTH, 1), counts, WIDTH + 2, 2)},
      {"a row narrower than the image", WithBigEndian(packed, firstRow, WIDTH - 2, 1)},
      {"a packet past the row's count", WithBigEndian(packed, counts, WIDTH, 2)},
      {"raw cut short", std::vector<std::uint8_t>(raw.begin(), raw.end() - 1)},
      {"a section past the end", WithBigEndian(packed, 26, 0x10000, 4)},
      // The one image resource's data claims 6 bytes of the 4 its section has left.
      {"a resource past its section", WithBigEndian(packed, 42, 6, 4)},
      {"taller than its data", WithBigEndian(raw, 14, HEIGHT + 1, 4)},
      {"no width", WithBigEndian(raw, 18, 0, 4)},
      {"past the size limit", WithBigEndian(raw, 18, 16385, 4)},
      {"no channels", WithBigEndian(raw, 12, 0, 2)},
      {"large document", WithBigEndian(raw, 4, 2, 2)},
      {"zip compressed", WithBigEndian(raw, ImageAt(raw), 2, 2)},
      {"header only", std::vector<std::uint8_t>(raw.begin(), raw.begin() + 26)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(CheckPsdContainer(c.file, failure)) << c.what;
    EXPECT_FALSE(failure.empty()) << c.what;
  }
}

// Found by the damaged-file corpus: an image resource claiming more data than its section has
// sends the library reading far past the file.
TEST(PsdCheck, AResourceThatLiesKillsTheLibraryAndIsRefused) {
  test_support::TempFolder folder;
  folder.WriteBytes("resource.psd", WithBigEndian(EncodePsd(Pattern(WIDTH, HEIGHT, CHANNELS), false), 42, 0x10000, 4));
  EXPECT_TRUE(image_fixtures::KillsTheLibrary(folder.At("resource.psd")));
  PixelBuffer decoded;
  std::string failure;
  EXPECT_FALSE(DecodeIsolated(folder.At("resource.psd"), decoded, failure));
  EXPECT_NE(failure.find("image resources"), std::string::npos) << failure;
}

TEST(PsdCheck, TheDecoderProgramSaysWhyItRefusesAFile) {
  test_support::TempFolder folder;
  std::vector<std::uint8_t> packed = EncodePsd(Pattern(WIDTH, HEIGHT, 4), true);
  packed.resize(packed.size() - 3);
  folder.WriteBytes("cut.psd", packed);
  PixelBuffer decoded;
  std::string failure;
  EXPECT_FALSE(DecodeIsolated(folder.At("cut.psd"), decoded, failure));
  EXPECT_NE(failure.find("cut short"), std::string::npos) << failure;
}

}  // namespace

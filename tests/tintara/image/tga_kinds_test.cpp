// Every kind of TGA file the image library reads gives, decoded by us through the decoder, the
// pixels the library gives. Two kinds it reads wrongly or not at all are compared with the
// library's pixels of the same image stored as it reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"

namespace {

using image_fixtures::ExpectIsolatedDecode;
using image_fixtures::LibraryRgba;
using image_fixtures::TgaRunLength;
using test_support::TempFolder;

struct TgaKind {
  const char* name;
  int imageType;  // 1 colour-mapped, 2 true colour, 3 grey
  int pixelBits;
  int mapBits;    // 0: no colour map
  int alphaBits;  // of the header's descriptor
  bool runLength;
  bool topDown;
  bool rightToLeft;
  int mapFirst;   // the colour map's first entry index
};

// The header, and the identification field each file has (3 bytes).
constexpr std::size_t HEADER = 18, ID = 3;

constexpr int MAP_LENGTH = 200;

void Put16(std::vector<std::uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Stored pixels of random bytes (indices into the palette when mapped), often repeating the one
// before, so that run-length files have runs and raw packets; packets cross rows.
std::vector<std::uint8_t> EncodeTga(const TgaKind& kind, int width, int height) {
  std::uint32_t state = 777u + static_cast<std::uint32_t>(kind.imageType * 53 + kind.pixelBits);
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(state >> 16);
  };
  std::vector<std::uint8_t> file = {3, static_cast<std::uint8_t>(kind.mapBits ? 1 : 0),
                                    static_cast<std::uint8_t>(kind.imageType | (kind.runLength ? 8 : 0))};
  Put16(file, kind.mapFirst);
  Put16(file, kind.mapBits ? MAP_LENGTH : 0);
  file.push_back(static_cast<std::uint8_t>(kind.mapBits));
  Put16(file, 0);
  Put16(file, 0);
  Put16(file, width);
  Put16(file, height);
  file.push_back(static_cast<std::uint8_t>(kind.pixelBits));
  file.push_back(
      static_cast<std::uint8_t>(kind.alphaBits | (kind.rightToLeft ? 0x10 : 0) | (kind.topDown ? 0x20 : 0)));
  file.insert(file.end(), {'i', 'd', '!'});
  for (int i = 0; i < MAP_LENGTH * kind.mapBits / 8; ++i) file.push_back(next());

  const std::size_t pixelBytes = static_cast<std::size_t>(kind.pixelBits + 7) / 8;
  std::vector<std::vector<std::uint8_t>> stored(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (i > 0 && next() < 100) {
      stored[i] = stored[i - 1];
      continue;
    }
    for (std::size_t k = 0; k < pixelBytes; ++k) stored[i].push_back(next());
    if (kind.imageType == 1) stored[i][0] = static_cast<std::uint8_t>(stored[i][0] % MAP_LENGTH);
  }
  if (!kind.runLength) {
    for (const auto& pixel : stored) file.insert(file.end(), pixel.begin(), pixel.end());
    return file;
  }
  const std::vector<std::uint8_t> packets = TgaRunLength(stored);
  file.insert(file.end(), packets.begin(), packets.end());
  return file;
}

// The library shows a colour map before true-colour pixels as pixels: the same file without it.
std::vector<std::uint8_t> WithoutColourMap(std::vector<std::uint8_t> file) {
  const std::size_t mapBytes = static_cast<std::size_t>(file[5] | file[6] << 8) * ((file[7] + 7) / 8);
  file.erase(file.begin() + HEADER + ID, file.begin() + HEADER + ID + mapBytes);
  for (std::size_t at : {1, 3, 4, 5, 6, 7}) file[at] = 0;
  return file;
}

// The library refuses right-to-left rows: the same file left to right, its pixels mirrored after.
std::vector<std::uint8_t> LeftToRight(std::vector<std::uint8_t> file) {
  file[17] &= ~0x10;
  return file;
}

void Mirror(std::vector<std::uint8_t>& pixels, int width) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (std::size_t row = 0; row < pixels.size(); row += rowBytes) {
    for (int x = 0; x < width / 2; ++x) {
      for (int k = 0; k < 4; ++k) std::swap(pixels[row + 4 * x + k], pixels[row + 4 * (width - 1 - x) + k]);
    }
  }
}

TEST(TgaKinds, DecodeToThePixelsTheImageLibraryGives) {
  const TgaKind kinds[] = {
      {"grey 8 bit", 3, 8, 0, 0, false, false, false, 0},
      {"grey 8 bit, top down", 3, 8, 0, 0, false, true, false, 0},
      {"grey 8 bit, run-length", 3, 8, 0, 0, true, false, false, 0},
      {"grey 8 bit, run-length, top down", 3, 8, 0, 0, true, true, false, 0},
      {"BGR 24 bit", 2, 24, 0, 0, false, false, false, 0},
      {"BGR 24 bit, top down", 2, 24, 0, 0, false, true, false, 0},
      {"BGR 24 bit, run-length", 2, 24, 0, 0, true, false, false, 0},
      {"BGR 24 bit, run-length, top down", 2, 24, 0, 0, true, true, false, 0},
      {"BGR 24 bit, a colour map before its pixels", 2, 24, 24, 0, false, false, false, 0},
      {"BGRA 32 bit, 8 alpha bits", 2, 32, 0, 8, false, false, false, 0},
      {"BGRA 32 bit, no alpha bits", 2, 32, 0, 0, false, false, false, 0},
      {"BGRA 32 bit, top down", 2, 32, 0, 8, false, true, false, 0},
      {"BGRA 32 bit, run-length", 2, 32, 0, 8, true, false, false, 0},
      {"BGRA 32 bit, run-length, no alpha bits, top down", 2, 32, 0, 0, true, true, false, 0},
      {"palette of BGR", 1, 8, 24, 0, false, false, false, 0},
      {"palette of BGR, top down", 1, 8, 24, 0, false, true, false, 0},
      {"palette of BGR, run-length", 1, 8, 24, 0, true, false, false, 0},
      {"palette of BGRA", 1, 8, 32, 8, false, false, false, 0},
      {"palette of BGRA, no alpha bits", 1, 8, 32, 0, false, false, false, 0},
      {"palette of BGRA, run-length, top down", 1, 8, 32, 8, true, true, false, 0},
      {"palette starting at entry 5", 1, 8, 24, 0, false, false, false, 5},
      {"BGR 24 bit, right to left", 2, 24, 0, 0, false, false, true, 0},
      {"grey 8 bit, run-length, right to left, top down", 3, 8, 0, 0, true, true, true, 0},
  };
  TempFolder folder;
  for (const TgaKind& kind : kinds) {
    const std::vector<std::uint8_t> file = EncodeTga(kind, 37, 23);
    const bool mapBeforePixels = kind.mapBits && kind.imageType != 1;
    folder.WriteBytes("reference.tga", mapBeforePixels ? WithoutColourMap(file)
                                       : kind.rightToLeft ? LeftToRight(file)
                                                          : file);
    std::vector<std::uint8_t> expected = LibraryRgba(folder.At("reference.tga"));
    if (kind.rightToLeft) Mirror(expected, 37);
    folder.WriteBytes("kind.tga", file);
    ExpectIsolatedDecode(folder.At("kind.tga"), 37, 23, expected, kind.name);
  }
}

}  // namespace

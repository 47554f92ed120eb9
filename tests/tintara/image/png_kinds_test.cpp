// Every kind of PNG file decoded through the decoder gives the pixels the image library gives.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"

namespace {

using image_fixtures::ExpectIsolatedDecode;
using image_fixtures::LibraryRgba;
using test_support::TempFolder;

struct PngKind {
  const char* name;
  int colourType;
  int bitDepth;
  bool transparentColour;
  bool interlaced;
  // 0: no gAMA chunk; else the file gamma in 1/100000.
  png_fixed_point gamma;
  bool srgb;
};

void Append(png_structp png, png_bytep data, png_size_t count) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + count);
}

void Flush(png_structp) {}

int Channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// Samples of every value the depth allows, in no order; a palette of every index the depth
// allows and, with a transparent colour, alpha for half of them.
std::vector<std::uint8_t> EncodePng(const PngKind& kind, int width, int height) {
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, Append, Flush);
  png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * Channels(kind.colourType) * kind.bitDepth + 7) / 8;
  std::vector<std::uint8_t> pixels(rowBytes * height);
  std::uint32_t state = 12345u + kind.colourType * 31u + kind.bitDepth;
  for (std::uint8_t& byte : pixels) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  std::vector<png_color> palette(1u << kind.bitDepth);
  std::vector<png_byte> paletteAlpha(palette.size() / 2);
  png_color_16 transparent {};
  if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      palette[i] = {static_cast<png_byte>(i * 7 + 3), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 13)};
    }
    for (std::size_t i = 0; i < paletteAlpha.size(); ++i) paletteAlpha[i] = static_cast<png_byte>(i * 37);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (kind.transparentColour) png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
  } else if (kind.transparentColour) {
    // The colour of the first pixel, so that it is there.
    const int mask = (1 << kind.bitDepth) - 1;
    auto sample = [&](int at) {
      return kind.bitDepth == 16 ? (pixels[2 * at] << 8 | pixels[2 * at + 1])
                                 : kind.bitDepth == 8 ? pixels[at] : (pixels[0] >> (8 - kind.bitDepth)) & mask;
    };
    transparent.gray = static_cast<png_uint_16>(sample(0));
    transparent.red = static_cast<png_uint_16>(sample(0));
    if (kind.colourType == PNG_COLOR_TYPE_RGB) {
      transparent.green = static_cast<png_uint_16>(sample(1));
      transparent.blue = static_cast<png_uint_16>(sample(2));
    }
    png_set_tRNS(png, info, nullptr, 0, &transparent);
  }
  if (kind.gamma) png_set_gAMA_fixed(png, info, kind.gamma);
  if (kind.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

TEST(PngKinds, DecodeToThePixelsTheImageLibraryGives) {
  const PngKind kinds[] = {
      {"grey 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, false, 0, false},
      {"grey 2 bit", PNG_COLOR_TYPE_GRAY, 2, false, false, 0, false},
      {"grey 4 bit", PNG_COLOR_TYPE_GRAY, 4, false, false, 0, false},
      {"grey 8 bit", PNG_COLOR_TYPE_GRAY, 8, false, false, 0, false},
      {"grey 16 bit", PNG_COLOR_TYPE_GRAY, 16, false, false, 0, false},
      {"grey 2 bit, transparent colour", PNG_COLOR_TYPE_GRAY, 2, true, false, 0, false},
      {"grey 8 bit, transparent colour", PNG_COLOR_TYPE_GRAY, 8, true, false, 0, false},
      {"grey 16 bit, transparent colour", PNG_COLOR_TYPE_GRAY, 16, true, false, 0, false},
      {"grey and alpha 8 bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, 0, false},
      {"grey and alpha 16 bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false, 0, false},
      {"RGB 8 bit", PNG_COLOR_TYPE_RGB, 8, false, false, 0, false},
      {"RGB 16 bit", PNG_COLOR_TYPE_RGB, 16, false, false, 0, false},
      {"RGB 8 bit, transparent colour", PNG_COLOR_TYPE_RGB, 8, true, false, 0, false},
      {"RGB 16 bit, transparent colour", PNG_COLOR_TYPE_RGB, 16, true, false, 0, false},
      {"RGBA 8 bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 0, false},
      {"RGBA 16 bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, 0, false},
      {"palette 1 bit", PNG_COLOR_TYPE_PALETTE, 1, false, false, 0, false},
      {"palette 2 bit", PNG_COLOR_TYPE_PALETTE, 2, false, false, 0, false},
      {"palette 4 bit", PNG_COLOR_TYPE_PALETTE, 4, false, false, 0, false},
      {"palette 8 bit", PNG_COLOR_TYPE_PALETTE, 8, false, false, 0, false},
      {"palette 4 bit, alpha for half", PNG_COLOR_TYPE_PALETTE, 4, true, false, 0, false},
      {"palette 8 bit, alpha for half", PNG_COLOR_TYPE_PALETTE, 8, true, false, 0, false},
      {"interlaced grey 2 bit", PNG_COLOR_TYPE_GRAY, 2, false, true, 0, false},
      {"interlaced grey and alpha 16 bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, true, 0, false},
      {"interlaced RGB 8 bit", PNG_COLOR_TYPE_RGB, 8, false, true, 0, false},
      {"interlaced RGBA 16 bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, true, 0, false},
      {"interlaced palette 4 bit, alpha for half", PNG_COLOR_TYPE_PALETTE, 4, true, true, 0, false},
      {"RGB 8 bit, gamma 1.0", PNG_COLOR_TYPE_RGB, 8, false, false, 100000, false},
      {"grey 16 bit, gamma 0.7", PNG_COLOR_TYPE_GRAY, 16, false, false, 70000, false},
      {"palette 8 bit, gamma 1.0", PNG_COLOR_TYPE_PALETTE, 8, true, false, 100000, false},
      {"RGBA 8 bit, sRGB", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 45455, true},
  };
  TempFolder folder;
  for (const PngKind& kind : kinds) {
    const std::vector<std::uint8_t> file = EncodePng(kind, 37, 23);
    ASSERT_FALSE(file.empty()) << kind.name;
    folder.WriteBytes("kind.png", file);
    ExpectIsolatedDecode(folder.At("kind.png"), 37, 23, LibraryRgba(folder.At("kind.png")), kind.name);
  }
}

}  // namespace

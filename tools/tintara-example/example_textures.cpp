/*
 * Paints square four-channel test pictures from formulas alone, so a given size and colour always
 * yields the same pixels. The skin, normal and specular pictures share one band along the bottom
 * edge where their values change abruptly, and SeamBlend is opaque over that same band with a fade
 * above it. InkRing and Freckles are overlays, transparent outside their marks.
 */
#include "tools/tintara-example/example_textures.h"

#include <algorithm>
#include <cmath>

namespace example {

namespace {
// Small repeatable grain so the pictures are not flat colour.
int Grain(int x, int y) {
  // Unsigned arithmetic lets the products wrap without undefined behaviour. The top byte modulo 9
  // is 0 to 8, so the grain lies between -4 and 4.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h >> 24) % 9) - 4;
}

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

bool InSeamBand(int y, int size) { return y >= size * 7 / 8; }

// Callers may pass sums outside a byte's range, such as 255 plus a grain of 4; without the clamp
// that would wrap to 3.
void Put(PixelBuffer& image, int x, int y, int r, int g, int b, int a) {
  std::uint8_t* p = image.At(x, y);
  p[0] = Clamp(r);
  p[1] = Clamp(g);
  p[2] = Clamp(b);
  p[3] = Clamp(a);
}
}  // namespace

PixelBuffer SkinWithSeam(int size, Rgb tone) {
  PixelBuffer image = MakePixelBuffer(size, size, 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int shade = InSeamBand(y, size) ? -40 : 0;
      int n = Grain(x, y);
      Put(image, x, y, tone.r + shade + n, tone.g + shade + n, tone.b + shade + n, 255);
    }
  }
  return image;
}

PixelBuffer NormalWithSeam(int size) {
  PixelBuffer image = MakePixelBuffer(size, size, 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (InSeamBand(y, size)) {
        Put(image, x, y, 150, 110, 240, 255);
      } else {
        // Swapping the coordinates gives green a different grain from red without a second hash.
        Put(image, x, y, 128 + Grain(x, y), 128 + Grain(y, x), 255, 255);
      }
    }
  }
  return image;
}

PixelBuffer SpecularWithSeam(int size) {
  PixelBuffer image = MakePixelBuffer(size, size, 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int grey = (InSeamBand(y, size) ? 35 : 70) + Grain(x, y);
      Put(image, x, y, grey, grey, grey, 255);
    }
  }
  return image;
}

PixelBuffer SeamBlend(int size, Rgb colour) {
  PixelBuffer image = MakePixelBuffer(size, size, 4);
  int fadeStart = size * 3 / 4;
  int fadeEnd = size * 7 / 8;
  for (int y = 0; y < size; ++y) {
    // For size 512 the fade runs from row 384 to 448, and row 416 gets 255 * 32 / 64 = 127. When a
    // tiny size makes both ends equal, no row reaches the division.
    int alpha = y < fadeStart ? 0 : y >= fadeEnd ? 255 : 255 * (y - fadeStart) / (fadeEnd - fadeStart);
    for (int x = 0; x < size; ++x) Put(image, x, y, colour.r, colour.g, colour.b, alpha);
  }
  return image;
}

PixelBuffer InkRing(int size) {
  PixelBuffer image = MakePixelBuffer(size, size, 4);
  double centre = size / 2.0;
  double radius = size * 0.3;
  double width = size * 0.06;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance from the pixel's centre to the circle line. At size 100 the radius is 30 and the
      // width 6, so alpha is about 115 at 3 pixels from the line.
      double d = std::abs(std::hypot(x + 0.5 - centre, y + 0.5 - centre) - radius);
      int alpha = d < width ? static_cast<int>(230 * (1.0 - d / width)) : 0;
      Put(image, x, y, 30, 40, 70, alpha);
    }
  }
  return image;
}

PixelBuffer Freckles(int size) {
  PixelBuffer image = MakePixelBuffer(size, size, 4);
  // The minimum of 4 keeps the divisions by `step` valid for small pictures.
  int step = std::max(4, size / 16);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // One freckle at most per cell, moved up to 2 pixels from the middle. The grain is taken
      // from the cell's indices, so all pixels of a cell agree on the position.
      int cx = x / step * step + step / 2 + Grain(x / step, y / step) / 2;
      int cy = y / step * step + step / 2 + Grain(y / step, x / step) / 2;
      bool dot = std::hypot(x - cx, y - cy) < step / 5.0 && Grain(x / step + 7, y / step) > 0;
      Put(image, x, y, 120, 70, 40, dot ? 200 : 0);
    }
  }
  return image;
}

}  // namespace example

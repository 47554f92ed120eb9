/*
 * Blends two images of any size into one RGBA result: both are converted to four channels, the
 * base is copied in row by row, and the overlay is then mixed in place, pixel by pixel.
 */
#include "tintara/image/composite_over.h"

#include <algorithm>
#include <cstring>

namespace {

void LayOver(std::uint8_t* destination, const std::uint8_t* source) {
  const int sourceAlpha = source[3];
  // Besides saving work, this keeps total above zero; two fully transparent pixels would otherwise
  // divide by zero.
  if (sourceAlpha == 0) return;
  const int destinationAlpha = destination[3];
  // Both alphas scaled by 255: the result's alpha times 255 * 255.
  const int sourceWeight = sourceAlpha * 255;
  const int destinationWeight = destinationAlpha * (255 - sourceAlpha);
  const int total = sourceWeight + destinationWeight;
  for (int c = 0; c < 3; ++c) {
    const int value = source[c] * sourceWeight + destination[c] * destinationWeight;
    // Source 200 at alpha 128 over an opaque 100: (200 * 32640 + 100 * 32385 + 32512) / 65025 =
    // 150.
    destination[c] = static_cast<std::uint8_t>((value + total / 2) / total);
  }
  destination[3] = static_cast<std::uint8_t>((total + 127) / 255);
}

}  // namespace

PixelBuffer CompositeOver(const PixelBuffer& base, const PixelBuffer& overlay, int width, int height) {
  PixelBuffer result = MakePixelBuffer(width, height, 4);
  const PixelBuffer baseRgba = ToRgba(base);
  const PixelBuffer overlayRgba = ToRgba(overlay);

  const int baseWidth = std::min(width, baseRgba.width);
  for (int y = 0; y < std::min(height, baseRgba.height); ++y) {
    std::memcpy(result.At(0, y), baseRgba.At(0, y), static_cast<std::size_t>(baseWidth) * 4);
  }
  for (int y = 0; y < std::min(height, overlayRgba.height); ++y) {
    for (int x = 0; x < std::min(width, overlayRgba.width); ++x) LayOver(result.At(x, y), overlayRgba.At(x, y));
  }
  return result;
}

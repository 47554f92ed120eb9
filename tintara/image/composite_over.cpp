#include "tintara/image/composite_over.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tintara/image/parallel_rows.h"

namespace {

void LayOver(std::uint8_t* destination, const std::uint8_t* source, int channels) {
  const int sourceAlpha = channels == 4 ? source[3] : 255;
  if (sourceAlpha == 0) return;
  const int destinationAlpha = destination[3];
  // Both alphas scaled by 255: the result's alpha times 255 * 255.
  const int sourceWeight = sourceAlpha * 255;
  const int destinationWeight = destinationAlpha * (255 - sourceAlpha);
  const int total = sourceWeight + destinationWeight;
  for (int c = 0; c < 3; ++c) {
    const int value = source[c] * sourceWeight + destination[c] * destinationWeight;
    destination[c] = static_cast<std::uint8_t>((value + total / 2) / total);
  }
  destination[3] = static_cast<std::uint8_t>((total + 127) / 255);
}

void CopyRow(const std::uint8_t* from, int channels, int count, std::uint8_t* to) {
  if (channels == 4) {
    std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
    return;
  }
  for (int x = 0; x < count; ++x, from += channels, to += 4) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = 255;
  }
}

}  // namespace

void CompositeOver(const PixelView& base, const PixelView& overlay, std::uint8_t* result, int width, int height,
                   int resultChannels) {
  const int baseWidth = std::min(width, base.width);
  const int overlayWidth = std::min(width, overlay.width);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  ForEachRowRange(height, [&](int first, int end) {
    // RGB rows are composed as RGBA here, then the alpha is left behind.
    std::vector<std::uint8_t> rgbaRow(resultChannels == 4 ? 0 : rowBytes);
    for (int y = first; y < end; ++y) {
      std::uint8_t* out = result + static_cast<std::size_t>(y) * width * resultChannels;
      std::uint8_t* row = resultChannels == 4 ? out : rgbaRow.data();
      const int copied = y < base.height ? baseWidth : 0;
      if (copied > 0) CopyRow(base.At(0, y), base.channels, copied, row);
      std::memset(row + static_cast<std::size_t>(copied) * 4, 0, rowBytes - static_cast<std::size_t>(copied) * 4);
      if (y < overlay.height) {
        const std::uint8_t* from = overlay.At(0, y);
        for (int x = 0; x < overlayWidth; ++x, from += overlay.channels) LayOver(row + x * 4, from, overlay.channels);
      }
      if (resultChannels == 4) continue;
      for (int x = 0; x < width; ++x) std::copy(row + x * 4, row + x * 4 + 3, out + x * 3);
    }
  });
}

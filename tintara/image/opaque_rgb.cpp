#include "tintara/image/opaque_rgb.h"

#include <algorithm>
#include <atomic>

#include "tintara/image/parallel_rows.h"

bool EveryAlphaIsOpaque(const std::uint8_t* rgba, std::size_t pixelCount) {
  constexpr std::size_t PIXELS_PER_RANGE = 1 << 16;
  const int ranges = static_cast<int>((pixelCount + PIXELS_PER_RANGE - 1) / PIXELS_PER_RANGE);
  std::atomic<bool> opaque{true};
  ForEachRowRange(ranges, [&](int first, int end) {
    const std::size_t stop = std::min(pixelCount, static_cast<std::size_t>(end) * PIXELS_PER_RANGE);
    unsigned all = 255;
    for (std::size_t i = static_cast<std::size_t>(first) * PIXELS_PER_RANGE; i < stop; ++i) all &= rgba[i * 4 + 3];
    if (all != 255) opaque = false;
  });
  return opaque;
}

// One pass on one thread, front to back, so that nothing is written ahead of what is still to be
// read: it costs about as much as reading the pixels (threads, which would have to wait for each
// other's rows, made it slower). It stops at the first alpha below 255 and moves back what it moved.
bool PackToRgbIfOpaque(std::uint8_t* rgba, std::size_t pixelCount) {
  const std::uint8_t* from = rgba;
  std::uint8_t* to = rgba;
  std::size_t i = 0;
  for (; i + 4 <= pixelCount; i += 4, from += 16, to += 12) {
    if ((from[3] & from[7] & from[11] & from[15]) != 255) break;
    const std::uint8_t four[12] = {from[0], from[1], from[2],  from[4],  from[5],  from[6],
                                   from[8], from[9], from[10], from[12], from[13], from[14]};
    std::copy(four, four + 12, to);
  }
  for (; i < pixelCount && from[3] == 255; ++i, from += 4, to += 3) std::copy(from, from + 3, to);
  if (i < pixelCount) {
    UnpackToRgba(rgba, i);
    return false;
  }
  return true;
}

// Back to front, so that nothing is written behind what is still to be read.
void UnpackToRgba(std::uint8_t* data, std::size_t pixelCount) {
  const std::uint8_t* from = data + pixelCount * 3;
  std::uint8_t* to = data + pixelCount * 4;
  for (std::size_t i = 0; i < pixelCount; ++i) {
    from -= 3;
    to -= 4;
    const std::uint8_t pixel[4] = {from[0], from[1], from[2], 255};
    std::copy(pixel, pixel + 4, to);
  }
}

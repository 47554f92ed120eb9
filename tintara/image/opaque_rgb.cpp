#include "tintara/image/opaque_rgb.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "tintara/image/parallel_rows.h"

namespace {

// Pixels [first, end) front to back: nothing is written ahead of what is still to be read.
void PackPixels(std::uint8_t* rgba, std::size_t first, std::size_t end) {
  const std::uint8_t* from = rgba + first * 4;
  std::uint8_t* to = rgba + first * 3;
  std::size_t i = first;
  for (; i + 4 <= end; i += 4, from += 16, to += 12) {
    const std::uint8_t four[12] = {from[0], from[1], from[2],  from[4],  from[5],  from[6],
                                   from[8], from[9], from[10], from[12], from[13], from[14]};
    std::copy(four, four + 12, to);
  }
  for (; i < end; ++i, from += 4, to += 3) std::copy(from, from + 3, to);
}

// Pixels [first, end) back to front: nothing is written behind what is still to be read.
void UnpackPixels(std::uint8_t* data, std::size_t first, std::size_t end) {
  const std::uint8_t* from = data + end * 3;
  std::uint8_t* to = data + end * 4;
  for (std::size_t i = first; i < end; ++i) {
    from -= 3;
    to -= 4;
    const std::uint8_t pixel[4] = {from[0], from[1], from[2], 255};
    std::copy(pixel, pixel + 4, to);
  }
}

bool RangeIsOpaque(const std::uint8_t* rgba, std::size_t first, std::size_t end) {
  unsigned all = 255;
  for (std::size_t i = first; i < end; ++i) all &= rgba[i * 4 + 3];
  return all == 255;
}

}  // namespace

bool EveryAlphaIsOpaque(const std::uint8_t* rgba, std::size_t pixelCount) {
  constexpr std::size_t PIXELS_PER_RANGE = 1 << 16;
  const int ranges = static_cast<int>((pixelCount + PIXELS_PER_RANGE - 1) / PIXELS_PER_RANGE);
  std::atomic<bool> opaque{true};
  ForEachRowRange(ranges, [&](int first, int end) {
    if (!opaque.load(std::memory_order_relaxed)) return;
    const std::size_t stop = std::min(pixelCount, static_cast<std::size_t>(end) * PIXELS_PER_RANGE);
    if (!RangeIsOpaque(rgba, static_cast<std::size_t>(first) * PIXELS_PER_RANGE, stop)) opaque = false;
  });
  return opaque;
}

// Pieces of pixels move on every core, taken in order, each checked just before it moves. A piece
// is written over the sources of the pixels below three quarters of its end, so it waits until the
// pieces holding those have moved; past the first pieces that is long done, and the pieces move
// side by side. A piece that is not opaque stops the rest, and the moved ones go back, last first:
// a piece's own RGB is never written over, and the sources of a piece that did not move never were.
bool PackToRgbIfOpaque(std::uint8_t* rgba, std::size_t pixelCount) {
  constexpr std::size_t PIECE = 1 << 13;
  const std::size_t pieces = (pixelCount + PIECE - 1) / PIECE;
  const auto pieceEnd = [&](std::size_t piece) { return std::min(pixelCount, (piece + 1) * PIECE); };
  // Most images with transparency show it at once: no threads are started for them.
  if (!RangeIsOpaque(rgba, 0, pieceEnd(0))) return false;
  std::vector<std::atomic<bool>> moved(pieces);
  std::atomic<std::size_t> leading{0};  // pieces [0, leading) have all moved
  std::atomic<bool> translucent{false};
  ForEachRowRange(static_cast<int>(pieces), [&](int first, int end) {
    for (std::size_t piece = static_cast<std::size_t>(first); piece < static_cast<std::size_t>(end); ++piece) {
      const std::size_t start = piece * PIECE, stop = pieceEnd(piece);
      if (translucent.load(std::memory_order_relaxed) || !RangeIsOpaque(rgba, start, stop)) {
        translucent = true;
        return;
      }
      const std::size_t overwritten = (stop * 3 + 3) / 4;  // pixels whose sources it reaches
      const std::size_t needed = std::min(piece, (overwritten + PIECE - 1) / PIECE);
      while (leading.load(std::memory_order_acquire) < needed) {
        if (translucent.load(std::memory_order_relaxed)) return;
        std::this_thread::yield();
      }
      PackPixels(rgba, start, stop);
      moved[piece].store(true, std::memory_order_release);
      std::size_t next = leading.load(std::memory_order_acquire);
      while (next < pieces && moved[next].load(std::memory_order_acquire)) {
        if (leading.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) ++next;
      }
    }
  });
  if (!translucent) return true;
  for (std::size_t piece = pieces; piece-- > 0;) {
    if (moved[piece]) UnpackPixels(rgba, piece * PIECE, pieceEnd(piece));
  }
  return false;
}

void UnpackToRgba(std::uint8_t* data, std::size_t pixelCount) { UnpackPixels(data, 0, pixelCount); }

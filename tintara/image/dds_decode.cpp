#include "tintara/image/dds_decode.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "tintara/image/block_decode.h"
#include "tintara/image/channel_scale.h"
#include "tintara/image/dds_layout.h"
#include "tintara/image/parallel_rows.h"

namespace {

using BlockDecoder = void (*)(const std::uint8_t*, std::uint8_t*);

// Below this many pixels, starting threads costs more than it saves.
constexpr std::size_t PARALLEL_PIXELS = 256 * 256;

// Calls work(first, end) over ranges covering [0, rows): on every core for a large image.
void ForEachRange(const PixelRows& pixels, int rows, const std::function<void(int, int)>& work) {
  if (pixels.PixelCount() < PARALLEL_PIXELS) work(0, rows);
  else ForEachRowRange(rows, work);
}

BlockDecoder DecoderOf(DdsPixelFormat format) {
  switch (format) {
    case DdsPixelFormat::Bc1: return DecodeBc1Block;
    case DdsPixelFormat::Bc2: return DecodeBc2Block;
    case DdsPixelFormat::Bc3: return DecodeBc3Block;
    case DdsPixelFormat::Bc4: return DecodeBc4Block;
    case DdsPixelFormat::Bc5: return DecodeBc5Block;
    case DdsPixelFormat::Bc7: return DecodeBc7Block;
    case DdsPixelFormat::Masked: break;
  }
  return nullptr;
}

// Rows of blocks are independent: they are decoded on every core.
void DecodeBlocks(const DdsLayout& layout, const std::uint8_t* data, const PixelRows& pixels) {
  const BlockDecoder decode = DecoderOf(layout.format);
  const std::size_t rowBytes = layout.BlockBytes() * ((layout.width + 3) / 4);
  ForEachRange(pixels, (pixels.height + 3) / 4, [&](int first, int end) {
    std::uint8_t texels[64];
    for (int blockRow = first; blockRow < end; ++blockRow) {
      const std::uint8_t* block = data + rowBytes * blockRow;
      const int by = 4 * blockRow;
      for (int bx = 0; bx < pixels.width; bx += 4, block += layout.BlockBytes()) {
        decode(block, texels);
        // Texels of edge blocks outside the image are dropped.
        const int columns = std::min(4, pixels.width - bx);
        for (int y = 0; y < 4 && by + y < pixels.height; ++y) {
          std::memcpy(pixels.At(bx, by + y), texels + 16 * y, 4 * columns);
        }
      }
    }
  });
}

// One channel of a packed pixel scaled to 8 bits.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t none) {
  if (mask == 0) return none;
  const int shift = __builtin_ctz(mask);
  const std::uint32_t max = mask >> shift;
  const std::uint32_t value = (pixel & mask) >> shift;
  return max == 255 ? static_cast<std::uint8_t>(value) : ScaleToByte(value, max);
}

void DecodeMasked(const DdsLayout& layout, const std::uint8_t* data, const PixelRows& pixels) {
  const std::size_t rowBytes = static_cast<std::size_t>(layout.bytesPerPixel) * layout.width;
  ForEachRange(pixels, pixels.height, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const std::uint8_t* from = data + rowBytes * y;
      std::uint8_t* to = pixels.At(0, y);
      for (int x = 0; x < pixels.width; ++x, from += layout.bytesPerPixel, to += 4) {
        std::uint32_t pixel = 0;
        for (int b = layout.bytesPerPixel - 1; b >= 0; --b) pixel = (pixel << 8) | from[b];
        for (int k = 0; k < 3; ++k) to[k] = Channel(pixel, layout.masks[layout.luminance ? 0 : k], 0);
        to[3] = Channel(pixel, layout.masks[3], 255);
      }
    }
  });
}

}  // namespace

bool DecodeDds(const std::vector<std::uint8_t>& file, const PixelDestination& destination, std::string& failure) {
  DdsLayout layout;
  if (!ReadDdsLayout(file.data(), file.size(), layout, failure)) return false;
  const PixelRows pixels{static_cast<int>(layout.width), static_cast<int>(layout.height),
                         destination(static_cast<int>(layout.width), static_cast<int>(layout.height))};
  if (!pixels.data) return false;
  const std::uint8_t* data = file.data() + layout.dataOffset;
  if (layout.format == DdsPixelFormat::Masked) DecodeMasked(layout, data, pixels);
  else DecodeBlocks(layout, data, pixels);
  return true;
}

bool DecodeDds(const std::vector<std::uint8_t>& file, PixelBuffer& pixels, std::string& failure) {
  PixelBuffer decoded;
  if (!DecodeDds(file, Into(decoded), failure)) return false;
  pixels = std::move(decoded);
  return true;
}

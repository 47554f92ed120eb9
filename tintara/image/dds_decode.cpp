#include "tintara/image/dds_decode.h"

#include <algorithm>
#include <cstring>

#include "tintara/image/block_decode.h"
#include "tintara/image/channel_scale.h"
#include "tintara/image/dds_layout.h"

namespace {

using BlockDecoder = void (*)(const std::uint8_t*, std::uint8_t*);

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

void DecodeBlocks(const DdsLayout& layout, const std::uint8_t* data, PixelBuffer& pixels) {
  const BlockDecoder decode = DecoderOf(layout.format);
  const std::size_t blockBytes = layout.BlockBytes();
  std::uint8_t texels[64];
  for (int by = 0; by < pixels.height; by += 4) {
    for (int bx = 0; bx < pixels.width; bx += 4, data += blockBytes) {
      decode(data, texels);
      // Texels of edge blocks outside the image are dropped.
      const int columns = std::min(4, pixels.width - bx);
      for (int y = 0; y < 4 && by + y < pixels.height; ++y) std::memcpy(pixels.At(bx, by + y), texels + 16 * y, 4 * columns);
    }
  }
}

// One channel of a packed pixel scaled to 8 bits.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t none) {
  if (mask == 0) return none;
  const int shift = __builtin_ctz(mask);
  return ScaleToByte((pixel & mask) >> shift, mask >> shift);
}

void DecodeMasked(const DdsLayout& layout, const std::uint8_t* data, PixelBuffer& pixels) {
  const std::size_t count = pixels.PixelCount();
  for (std::size_t i = 0; i < count; ++i, data += layout.bytesPerPixel) {
    std::uint32_t pixel = 0;
    for (int b = layout.bytesPerPixel - 1; b >= 0; --b) pixel = (pixel << 8) | data[b];
    std::uint8_t* to = pixels.data.data() + 4 * i;
    for (int k = 0; k < 3; ++k) to[k] = Channel(pixel, layout.masks[layout.luminance ? 0 : k], 0);
    to[3] = Channel(pixel, layout.masks[3], 255);
  }
}

}  // namespace

bool DecodeDds(const std::vector<std::uint8_t>& file, PixelBuffer& pixels, std::string& failure) {
  DdsLayout layout;
  if (!ReadDdsLayout(file.data(), file.size(), layout, failure)) return false;
  PixelBuffer decoded = MakePixelBuffer(static_cast<int>(layout.width), static_cast<int>(layout.height), 4);
  const std::uint8_t* data = file.data() + layout.dataOffset;
  if (layout.format == DdsPixelFormat::Masked) DecodeMasked(layout, data, decoded);
  else DecodeBlocks(layout, data, decoded);
  pixels = std::move(decoded);
  return true;
}

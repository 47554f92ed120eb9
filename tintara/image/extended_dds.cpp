/*
 * Decodes a DDS file held in memory into four-channel pixels, and leaves the caller's buffer alone
 * when it returns false. The format number picks a layout, which then decides both how many bytes
 * the surface must have and who unpacks it: squish for block-compressed data, the byte loop for
 * the rest. Pixels are built in a local buffer and moved out at the end.
 */
#include "tintara/image/extended_dds.h"

#include <squish.h>

#include <cstring>

#include "tintara/image/decoded_stream.h"
#include "tintara/image/byte_order.h"

namespace {

constexpr std::size_t HEADER_SIZE = 128;
constexpr std::size_t EXTENDED_HEADER_SIZE = 20;
constexpr std::uint32_t TEXTURE_2D = 3;

enum class Layout { Rgba, Bgra, Bgrx, Bc1, Bc2, Bc3, Unknown };

Layout LayoutOf(std::uint32_t dxgiFormat) {
  switch (dxgiFormat) {
    case 28: case 29: return Layout::Rgba;  // R8G8B8A8 unorm, sRGB
    case 87: case 91: return Layout::Bgra;  // B8G8R8A8 unorm, sRGB
    case 88: case 93: return Layout::Bgrx;  // B8G8R8X8 unorm, sRGB
    case 71: case 72: return Layout::Bc1;
    case 74: case 75: return Layout::Bc2;
    case 77: case 78: return Layout::Bc3;
    default: return Layout::Unknown;
  }
}

// Uncompressed layouts fall through to kDxt5 too; the caller uses the flags only when the layout
// is compressed.
int SquishFlags(Layout layout) {
  if (layout == Layout::Bc1) return squish::kDxt1;
  if (layout == Layout::Bc2) return squish::kDxt3;
  return squish::kDxt5;
}

}  // namespace

bool DecodeExtendedDds(const std::vector<std::uint8_t>& file, PixelBuffer& pixels) {
  const std::size_t dataStart = HEADER_SIZE + EXTENDED_HEADER_SIZE;
  // The length test comes first because the fixed offsets read below, up to byte 135, rely on it.
  if (file.size() < dataStart || std::memcmp(file.data(), "DDS ", 4) != 0 ||
      std::memcmp(file.data() + 84, "DX10", 4) != 0) {
    return false;
  }
  const std::uint32_t height = ReadLittleEndian32(file.data() + 12);
  const std::uint32_t width = ReadLittleEndian32(file.data() + 16);
  const std::uint8_t* extended = file.data() + HEADER_SIZE;
  const Layout layout = LayoutOf(ReadLittleEndian32(extended));
  if (layout == Layout::Unknown || ReadLittleEndian32(extended + 4) != TEXTURE_2D) return false;
  if (width == 0 || height == 0 || width > MAX_DECODED_EDGE || height > MAX_DECODED_EDGE) return false;

  // The size the header claims is checked against the bytes before any pixel memory is taken.
  const std::uint8_t* data = file.data() + dataStart;
  const std::size_t available = file.size() - dataStart;
  const bool compressed = layout == Layout::Bc1 || layout == Layout::Bc2 || layout == Layout::Bc3;
  const int flags = SquishFlags(layout);
  // Block formats are stored in whole 4 x 4 blocks: a 5 x 5 Bc1 surface takes 2 x 2 blocks of 8
  // bytes, 32 in all, where the uncompressed layouts need 5 x 5 x 4 = 100.
  const std::size_t needed = compressed ? static_cast<std::size_t>(squish::GetStorageRequirements(
                                              static_cast<int>(width), static_cast<int>(height), flags))
                                        : static_cast<std::size_t>(width) * height * 4;
  // Extra bytes are accepted and ignored, since smaller mipmap levels may follow the top one.
  if (available < needed) return false;

  PixelBuffer decoded = MakePixelBuffer(static_cast<int>(width), static_cast<int>(height), 4);
  if (compressed) {
    squish::DecompressImage(decoded.data.data(), decoded.width, decoded.height, data, flags);
  } else {
    for (std::size_t i = 0; i < decoded.data.size(); i += 4) {
      std::uint8_t* to = decoded.data.data() + i;
      const std::uint8_t* from = data + i;
      const bool rgba = layout == Layout::Rgba;
      to[0] = rgba ? from[0] : from[2];
      to[1] = from[1];
      to[2] = rgba ? from[2] : from[0];
      // The fourth byte of Bgrx carries no alpha, so the pixel is made opaque.
      to[3] = layout == Layout::Bgrx ? 255 : from[3];
    }
  }
  pixels = std::move(decoded);
  return true;
}

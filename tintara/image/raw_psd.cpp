#include "tintara/image/raw_psd.h"

#include <cstring>

#include "tintara/image/byte_order.h"
#include "tintara/image/decoded_stream.h"
#include "tintara/image/psd_check.h"

namespace {

constexpr std::size_t HEADER_SIZE = 26;
constexpr std::uint32_t VERSION_PSD = 1;  // 2 is the large-document format, with wider lengths
constexpr std::uint32_t DEPTH_8_BITS = 8;
constexpr std::uint32_t MODE_RGB = 3;
constexpr std::uint32_t COMPRESSION_RAW = 0;

}  // namespace

RawPsdResult DecodeRawPsd(const std::vector<std::uint8_t>& file, const PixelDestination& destination) {
  if (file.size() < HEADER_SIZE || std::memcmp(file.data(), "8BPS", 4) != 0) return RawPsdResult::NotRaw;
  const std::uint8_t* header = file.data();
  const std::uint32_t channels = ReadBigEndian(header + 12, 2);
  const std::uint32_t height = ReadBigEndian(header + 14, 4);
  const std::uint32_t width = ReadBigEndian(header + 18, 4);
  if (ReadBigEndian(header + 4, 2) != VERSION_PSD || ReadBigEndian(header + 22, 2) != DEPTH_8_BITS ||
      ReadBigEndian(header + 24, 2) != MODE_RGB || (channels != 3 && channels != 4)) {
    return RawPsdResult::NotRaw;
  }
  // Until the image data is known to be uncompressed the file stays the library's, damaged or not.
  const std::size_t at = PsdImageDataOffset(file);
  if (at == 0 || ReadBigEndian(file.data() + at, 2) != COMPRESSION_RAW) return RawPsdResult::NotRaw;

  if (width == 0 || height == 0 || width > MAX_DECODED_EDGE || height > MAX_DECODED_EDGE) {
    return RawPsdResult::Damaged;
  }
  const std::uint8_t* planes = file.data() + at + 2;
  const std::size_t plane = static_cast<std::size_t>(width) * height;
  if ((file.size() - at - 2) / channels < plane) return RawPsdResult::Damaged;

  std::uint8_t* const pixels = destination(static_cast<int>(width), static_cast<int>(height));
  if (!pixels) return RawPsdResult::Damaged;
  for (std::size_t i = 0; i < plane; ++i) {
    std::uint8_t* to = pixels + i * 4;
    for (std::uint32_t c = 0; c < channels; ++c) to[c] = planes[c * plane + i];
    if (channels == 3) to[3] = 255;
  }
  return RawPsdResult::Decoded;
}

RawPsdResult DecodeRawPsd(const std::vector<std::uint8_t>& file, PixelBuffer& pixels) {
  PixelBuffer decoded;
  const RawPsdResult result = DecodeRawPsd(file, Into(decoded));
  if (result == RawPsdResult::Decoded) pixels = std::move(decoded);
  return result;
}

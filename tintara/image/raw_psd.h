#pragma once
// Photoshop files whose merged image is stored uncompressed. The image library loses the alpha of
// those (every pixel comes back fully transparent), so they are decoded here: 8-bit RGB with
// three channels, or four with alpha, one plane after another. Any other file is left to the
// library.
#include <cstdint>
#include <vector>

#include "tintara/image/pixel_buffer.h"

enum class RawPsdResult { NotRaw, Decoded, Damaged };

// Decoded: RGBA pixels, top row first, the colours as the file holds them, written into the
// destination once the file is found sound. Damaged: an uncompressed merged image that does not
// fit the file or the size limit (or no room for it).
RawPsdResult DecodeRawPsd(const std::vector<std::uint8_t>& file, const PixelDestination& destination);
RawPsdResult DecodeRawPsd(const std::vector<std::uint8_t>& file, PixelBuffer& pixels);

#pragma once
#include <string>

#include "tintara/image/pixel_buffer.h"

namespace example {

// RGBA pictures as PNG or as uncompressed 32-bit TGA files.
bool WritePng(const std::string& path, const PixelBuffer& image);
bool WriteTga(const std::string& path, const PixelBuffer& image);

}  // namespace example

#pragma once
#include <string>

#include "tintara/image/pixel_buffer.h"

namespace example {

// A flattened 8-bit RGB Photoshop file with a fourth (alpha) channel and no layers, compressed. Like
// the files an image editor writes, the merged colours are matted against white where pixels are
// see-through.
bool WritePsd(const std::string& path, const PixelBuffer& image);

}  // namespace example

#pragma once
// DDS files with the extended (DX10) header, which the image library cannot read: one 2D
// surface (the top mipmap level is taken) of 8-bit RGBA, BGRA or BGRX, or BC1 to BC3.
#include <cstdint>
#include <vector>

#include "tintara/image/pixel_buffer.h"

// False for a file that is not such a DDS file, has another format or holds too few bytes.
bool DecodeExtendedDds(const std::vector<std::uint8_t>& file, PixelBuffer& pixels);

#pragma once
// DDS files decoded by our own code: the top level of a legacy or extended (DX10) file in the
// block formats BC1 to BC5 and BC7, or packed pixels of 8 to 32 bits as their masks say.
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"

// RGBA pixels, top row first, written into the destination once the file is found sound; false
// with `failure` for a format not read or a file that does not hold its top level (or when the
// destination has no room).
bool DecodeDds(const std::vector<std::uint8_t>& file, const PixelDestination& destination, std::string& failure);
bool DecodeDds(const std::vector<std::uint8_t>& file, PixelBuffer& pixels, std::string& failure);

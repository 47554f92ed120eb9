#pragma once
// PNG files decoded by libpng row by row straight into their room, as the 8-bit RGBA the image
// library makes of them (it corrects no gamma and keeps the high byte of 16-bit samples), so
// that no other copy of the image exists beside the room.
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"

// False with `failure` saying why for a damaged file; with `failure` empty when `room` gave none
// (or libpng no memory).
bool DecodePng(const std::vector<std::uint8_t>& bytes, const PixelDestination& room, std::string& failure);

#pragma once
// The white matte of Photoshop merged images, and the matte a preview shows under transparency.
#include <cstdint>

#include "tintara/image/pixel_buffer.h"

// Undoes the white matte of partially transparent RGBA pixels: c = (m - 255 (1 - a)) / a, rounded.
void StripWhiteMatte(std::uint8_t* rgba, std::size_t pixelCount);

// Opaque RGBA: each pixel laid over the matte colour (0 black, 255 white) by its alpha.
PixelBuffer OverMatte(const PixelBuffer& image, std::uint8_t matte);

#pragma once
// The image library's images as the store uses them: created, filled and read as 8-bit pixels
// with the top row first.
#include <cstdint>

#include "tintara/image/pixel_buffer.h"

// Creates one image and binds it; 0 when the library reported an error. Until pixels are written
// into it the image is empty: it reads as no pixels.
std::uint32_t CreateBoundImage();
// Deletes the image (0 is ignored).
void DeleteImage(std::uint32_t id);

// The bound image's pixels, as RGB when it has three channels and RGBA otherwise; none (0 x 0)
// for an empty image.
PixelBuffer ReadBoundPixels();
// The bound image's own pixels, RGB or RGBA as it holds them, valid until the image changes; none
// for an empty image. Images here are only ever filled top row first.
PixelView BoundPixelsView();
// Replaces the bound image's content with the pixels.
void WriteBoundPixels(const PixelBuffer& pixels);

// Pixels of an image by id; false for an image the library does not know.
bool ReadImagePixels(std::uint32_t id, PixelBuffer& pixels);

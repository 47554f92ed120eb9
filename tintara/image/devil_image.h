#pragma once
// The image library's images as the store uses them: created, filled and read as 8-bit pixels
// with the top row first.
#include <cstdint>

#include "tintara/image/pixel_buffer.h"
#include "tintara/image/shared_pixels.h"

// Creates one image and binds it; 0 when the library reported an error. Until pixels are written
// into it the image is empty: it reads as no pixels.
std::uint32_t CreateBoundImage();
// Deletes the image (0 is ignored).
void DeleteImage(std::uint32_t id);

// The bound image's pixels, as RGB when it has three channels and RGBA otherwise (an RGBA image
// held as RGB included); none (0 x 0) for an empty image.
PixelBuffer ReadBoundPixels();
// The bound image's own pixels, RGB or RGBA as it holds them (RGB for an RGBA image held as RGB),
// valid until the image changes; none for an empty image. Images here are only ever filled top
// row first.
PixelView BoundPixelsView();

// An opaque RGBA image may be held as RGB in the front of its own pixels: a quarter less memory.
// It stays an RGBA image with alpha 255 to every reader and writer of pixels above.
// Holds the bound RGBA image so when every alpha is 255.
void HoldBoundImageAsRgbIfOpaque();
// Makes the bound image width x height of opaque RGBA pixels held as RGB, and returns the RGB
// pixels to fill (top row first); null when the library has no room for it.
std::uint8_t* AllocateBoundOpaquePixels(int width, int height);
// Whether the bound image is an RGBA image held as RGB.
bool BoundImageHeldAsRgb();

// For as long as it lives, an image held as RGB holds its RGBA pixels in full, for readers that
// need the alpha channel itself; then it goes back to RGB.
class FullAlphaWhileInScope {
 public:
  explicit FullAlphaWhileInScope(std::uint32_t id);
  ~FullAlphaWhileInScope();
  FullAlphaWhileInScope(const FullAlphaWhileInScope&) = delete;
  FullAlphaWhileInScope& operator=(const FullAlphaWhileInScope&) = delete;

 private:
  std::uint32_t restored = 0;
};
// Makes the bound image width x height of 8-bit pixels (3 or 4 channels), top row first, and
// returns its own pixels to fill; null when the library has no room for it. The content is
// undefined until filled.
std::uint8_t* AllocateBoundPixels(int width, int height, int channels);
// Makes the bound image width x height RGBA with the mapped pixels as its own (taken from
// `pixels`): the library frees them by unmapping them. False when it has no room for the image.
bool AdoptBoundPixels(MappedPixels& pixels);
// Empties the bound image, handing back the mapped pixels it had adopted (none for other images).
MappedPixels ReclaimBoundPixels();
// Makes the bound image empty again.
void EmptyBoundImage();
// Replaces the bound image's content with the pixels.
void WriteBoundPixels(const PixelBuffer& pixels);

// The own pixels of an image by id (bound afterwards); false for an image the library does not know.
bool ViewImagePixels(std::uint32_t id, PixelView& view);
// Pixels of an image by id; false for an image the library does not know.
bool ReadImagePixels(std::uint32_t id, PixelBuffer& pixels);

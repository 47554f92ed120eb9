#pragma once
// Opaque RGBA pixels held as RGB in the front of their own buffer: a quarter less memory for
// textures without transparency, and back to RGBA in place when something needs the alpha.
#include <cstddef>
#include <cstdint>

// True when every one of the RGBA pixels has alpha 255.
bool EveryAlphaIsOpaque(const std::uint8_t* rgba, std::size_t pixelCount);

// When every alpha is 255, moves the RGBA pixels to RGB in the front of the same buffer, whose
// last quarter is then unused; otherwise leaves the pixels as they were. True when they were moved.
bool PackToRgbIfOpaque(std::uint8_t* rgba, std::size_t pixelCount);

// The reverse, in place: the RGB pixels in the front of a buffer of that many RGBA pixels become
// those RGBA pixels, alpha 255.
void UnpackToRgba(std::uint8_t* data, std::size_t pixelCount);

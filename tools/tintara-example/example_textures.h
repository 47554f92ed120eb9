#pragma once
// Made-up but plausible pictures for the example workspace: skin with a visible seam near the bottom
// edge (where the head meets the neck), the matching library blends that hide it, and a few overlays.
#include <cstdint>

#include "tintara/image/pixel_buffer.h"

namespace example {

struct Rgb {
  std::uint8_t r, g, b;
};

// Opaque skin of one tone with fine grain and a darker band along the bottom eighth.
PixelBuffer SkinWithSeam(int size, Rgb tone);
// Opaque flat normal map (pointing out of the surface) with a tilted band along the bottom eighth.
PixelBuffer NormalWithSeam(int size);
// Opaque grey specular map with a darker band along the bottom eighth.
PixelBuffer SpecularWithSeam(int size);
// One colour, transparent at the top and fading in over the seam band; opaque along the bottom edge.
PixelBuffer SeamBlend(int size, Rgb colour);
// Transparent with a dark ink ring in the middle.
PixelBuffer InkRing(int size);
// Transparent with scattered brown dots.
PixelBuffer Freckles(int size);

}  // namespace example

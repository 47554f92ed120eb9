#pragma once
// Porter-Duff "over" of straight (not premultiplied) alpha, rounded to 8 bits.
#include "tintara/image/pixel_buffer.h"

// RGBA width x height: the base copied from its top-left corner, then the overlay laid over it
// from its top-left corner. Parts of either input outside the result are cut; parts of the
// result that the base does not reach stay transparent black.
PixelBuffer CompositeOver(const PixelBuffer& base, const PixelBuffer& overlay, int width, int height);

#pragma once
// Levels of a mip chain. Each level is half the one above in both directions (at least 1 pixel),
// every pixel a triangle-filtered average of the level above: colour averaged in linear light
// (the 8-bit values are sRGB) and, with weightByAlpha, weighted by alpha so that transparent
// pixels lend no colour; alpha itself averaged as it is.
#include "tintara/image/pixel_buffer.h"

// Levels down to 1 x 1, the full-size one included.
int MipLevelCount(int width, int height);

PixelBuffer NextMipLevel(const PixelView& level, bool weightByAlpha);

#pragma once
// Filtered scaling: every pixel of the source contributes, weighted by its alpha, so shrinking
// neither drops pixels nor bleeds the colour of transparent ones.
#include "tintara/image/pixel_buffer.h"

enum class ScaleFilter { BSpline, Bilinear };

// A copy of the image at width x height (both at least 1), with the same channels.
PixelBuffer Scale(const PixelView& image, int width, int height, ScaleFilter filter);

#pragma once
// Porter-Duff "over" of straight (not premultiplied) alpha, rounded to 8 bits.
#include "tintara/image/pixel_buffer.h"

// RGBA width x height into `result`: the base copied from its top-left corner, then the overlay
// laid over it from its top-left corner. Parts of either input outside the result are cut; parts
// of the result that the base does not reach are transparent black. Inputs without alpha are
// opaque. Rows are composed on every core. With three result channels the alpha is left out: for
// an opaque base that covers the result, whose every alpha is then 255.
void CompositeOver(const PixelView& base, const PixelView& overlay, std::uint8_t* result, int width, int height,
                   int resultChannels = 4);

inline PixelBuffer CompositeOver(const PixelBuffer& base, const PixelBuffer& overlay, int width, int height) {
  PixelBuffer result = MakePixelBuffer(width, height, 4);
  CompositeOver(View(base), View(overlay), result.data.data(), width, height);
  return result;
}

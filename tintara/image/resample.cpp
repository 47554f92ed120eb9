#include "tintara/image/resample.h"

#include <stb_image_resize.h>

PixelBuffer Scale(const PixelView& image, int width, int height, ScaleFilter filter) {
  PixelBuffer scaled = MakePixelBuffer(width, height, image.channels);
  if (image.PixelCount() == 0 || scaled.PixelCount() == 0) return scaled;
  const stbir_filter kind = filter == ScaleFilter::BSpline ? STBIR_FILTER_CUBICBSPLINE : STBIR_FILTER_TRIANGLE;
  const int alphaChannel = image.channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE;
  stbir_resize_uint8_generic(image.data, image.width, image.height, 0, scaled.data.data(), width, height, 0,
                             image.channels, alphaChannel, 0, STBIR_EDGE_CLAMP, kind, STBIR_COLORSPACE_LINEAR,
                             nullptr);
  return scaled;
}

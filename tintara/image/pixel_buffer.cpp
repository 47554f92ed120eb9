#include "tintara/image/pixel_buffer.h"

#include <algorithm>

PixelBuffer MakePixelBuffer(int width, int height, int channels) {
  PixelBuffer image;
  image.width = width;
  image.height = height;
  image.channels = channels;
  // PixelCount multiplies the fields set above, so width and height must be assigned first.
  image.data.assign(image.PixelCount() * static_cast<std::size_t>(channels), 0);
  return image;
}

PixelBuffer ToRgba(const PixelView& image) {
  PixelBuffer rgba = MakePixelBuffer(image.width, image.height, 4);
  const std::size_t count = image.PixelCount();
  if (image.channels == 4) {
    std::copy(image.data, image.data + count * 4, rgba.data.begin());
    return rgba;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* from = image.data + i * image.channels;
    std::uint8_t* to = rgba.data.data() + i * 4;
    to[0] = from[0];
    to[1] = image.channels >= 3 ? from[1] : from[0];
    to[2] = image.channels >= 3 ? from[2] : from[0];
    to[3] = 255;
  }
  return rgba;
}

void FlipRows(std::uint8_t* data, std::size_t rowBytes, std::size_t rows) {
  for (std::size_t y = 0; y < rows / 2; ++y) {
    std::swap_ranges(data + y * rowBytes, data + (y + 1) * rowBytes, data + (rows - 1 - y) * rowBytes);
  }
}

PixelDestination Into(PixelBuffer& buffer) {
  return [&buffer](int width, int height) {
    buffer = MakePixelBuffer(width, height, 4);
    return buffer.data.data();
  };
}

#include "tintara/image/alpha_matte.h"

#include <algorithm>

void StripWhiteMatte(std::uint8_t* rgba, std::size_t pixelCount) {
  for (std::size_t i = 0; i < pixelCount; ++i) {
    std::uint8_t* pixel = rgba + i * 4;
    const int alpha = pixel[3];
    if (alpha == 0 || alpha == 255) continue;
    for (int c = 0; c < 3; ++c) {
      const int numerator = (pixel[c] - (255 - alpha)) * 255;
      const int value = numerator <= 0 ? 0 : (numerator + alpha / 2) / alpha;
      pixel[c] = static_cast<std::uint8_t>(std::min(value, 255));
    }
  }
}

PixelBuffer OverMatte(const PixelBuffer& image, std::uint8_t matte) {
  PixelBuffer opaque = MakePixelBuffer(image.width, image.height, 4);
  const std::size_t count = image.PixelCount();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* from = image.data.data() + i * image.channels;
    std::uint8_t* to = opaque.data.data() + i * 4;
    const int alpha = image.channels == 4 ? from[3] : 255;
    for (int c = 0; c < 3; ++c) {
      to[c] = static_cast<std::uint8_t>((from[c] * alpha + matte * (255 - alpha) + 127) / 255);
    }
    to[3] = 255;
  }
  return opaque;
}

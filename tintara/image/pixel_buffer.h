#pragma once
// 8-bit pixels of one image, top row first, rows packed: RGB (3 channels) or RGBA (4).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct PixelBuffer {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<std::uint8_t> data;

  std::size_t PixelCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
  std::uint8_t* At(int x, int y) { return data.data() + (static_cast<std::size_t>(y) * width + x) * channels; }
  const std::uint8_t* At(int x, int y) const {
    return data.data() + (static_cast<std::size_t>(y) * width + x) * channels;
  }
};

// Pixels held elsewhere (a buffer, or an image-library image), in the same layout, read only.
struct PixelView {
  int width = 0;
  int height = 0;
  int channels = 4;
  const std::uint8_t* data = nullptr;

  std::size_t PixelCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
  const std::uint8_t* At(int x, int y) const {
    return data + (static_cast<std::size_t>(y) * width + x) * channels;
  }
};

// Pixels being written into memory held elsewhere (a decoder's room for them), RGBA.
struct PixelRows {
  int width = 0;
  int height = 0;
  std::uint8_t* data = nullptr;

  std::size_t PixelCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
  std::uint8_t* At(int x, int y) const { return data + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// Where a decoder puts width x height RGBA pixels (it writes every byte): null when there is no
// room for them.
using PixelDestination = std::function<std::uint8_t*(int width, int height)>;
// Room in `buffer`, made width x height RGBA.
PixelDestination Into(PixelBuffer& buffer);

inline PixelView View(const PixelBuffer& image) { return {image.width, image.height, image.channels, image.data.data()}; }

// A buffer of that size with every byte zero.
PixelBuffer MakePixelBuffer(int width, int height, int channels);
// The same pixels with four channels; a missing alpha is opaque.
PixelBuffer ToRgba(const PixelView& image);
inline PixelBuffer ToRgba(const PixelBuffer& image) { return image.channels == 4 ? image : ToRgba(View(image)); }

// Reverses the order of `rows` rows of `rowBytes` bytes each, in place.
void FlipRows(std::uint8_t* data, std::size_t rowBytes, std::size_t rows);

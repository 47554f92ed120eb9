/*
 * Makes test images by formula, encodes them as TGA, Photoshop or damaged DXT1 files, moves pixels
 * in and out of an ImageStore, and measures how far two images differ. The encoders write the
 * bytes by hand or alter a written file, so that tests control the exact layout. It also registers
 * an environment that starts the image library before the first test runs.
 */
#include "tests/tintara/image/image_fixtures.h"

#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tintara/image/dds_writer.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"

namespace image_fixtures {

// Each sine or cosine is mapped from -1..1 to 0..255, so no value overflows a byte. With seed 0
// the pixel at (0, 0) is 127, 255, 0 and alpha 127. The seed shifts red, green and alpha; blue is
// the same for every seed.
PixelBuffer Pattern(int width, int height, int channels, int seed) {
  PixelBuffer image = MakePixelBuffer(width, height, channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.At(x, y);
      const double u = static_cast<double>(x) / width;
      const double v = static_cast<double>(y) / height;
      p[0] = static_cast<std::uint8_t>(127.5 + 127.5 * std::sin(3.0 * u + seed));
      p[1] = static_cast<std::uint8_t>(127.5 + 127.5 * std::cos(2.5 * v + 2 * seed));
      p[2] = static_cast<std::uint8_t>(255 * (u + v) / 2);
      // With three channels p[3] would be the red of the next pixel, or lie past the end for the
      // last one.
      if (channels == 4) p[3] = static_cast<std::uint8_t>(127.5 + 127.5 * std::sin(2.0 * (u - v) + seed));
    }
  }
  return image;
}

PixelBuffer Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  PixelBuffer image = MakePixelBuffer(width, height, 4);
  for (std::size_t i = 0; i < image.data.size(); i += 4) {
    image.data[i] = r;
    image.data[i + 1] = g;
    image.data[i + 2] = b;
    image.data[i + 3] = a;
  }
  return image;
}

std::vector<std::uint8_t> EncodeTga(const PixelBuffer& image, bool bottomUp) {
  std::vector<std::uint8_t> out(18, 0);
  out[2] = 2;  // uncompressed true colour
  // Sizes are little-endian: a width of 300 is stored as 44, 1.
  out[12] = static_cast<std::uint8_t>(image.width);
  out[13] = static_cast<std::uint8_t>(image.width >> 8);
  out[14] = static_cast<std::uint8_t>(image.height);
  out[15] = static_cast<std::uint8_t>(image.height >> 8);
  out[16] = static_cast<std::uint8_t>(image.channels * 8);
  // The low bits give the number of alpha bits; 0x20 says that the first row is the top one. It
  // must agree with the row order of the loop below.
  out[17] = static_cast<std::uint8_t>((image.channels == 4 ? 8 : 0) | (bottomUp ? 0 : 0x20));
  for (int row = 0; row < image.height; ++row) {
    const int y = bottomUp ? image.height - 1 - row : row;
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
      if (image.channels == 4) out.push_back(p[3]);
    }
  }
  return out;
}

namespace {
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
}  // namespace

std::vector<std::uint8_t> EncodePsd(const PixelBuffer& image, bool compressed) {
  std::vector<std::uint8_t> out = {'8', 'B', 'P', 'S'};
  PutBigEndian(out, 1, 2);  // version
  out.insert(out.end(), 6, 0);
  PutBigEndian(out, static_cast<std::uint32_t>(image.channels), 2);
  PutBigEndian(out, static_cast<std::uint32_t>(image.height), 4);
  PutBigEndian(out, static_cast<std::uint32_t>(image.width), 4);
  PutBigEndian(out, 8, 2);  // bits per channel
  PutBigEndian(out, 3, 2);  // RGB
  PutBigEndian(out, 0, 4);  // no colour mode data
  // One plug-in resource of four bytes.
  const std::vector<std::uint8_t> resource = {'8', 'B', 'I', 'M', 0x0F, 0xA0, 0, 0, 0, 0, 0, 4, 1, 2, 3, 4};
  // The length covers the whole resource: signature 4, id 2, empty name 2, data length 4 and data
  // 4, together 16.
  PutBigEndian(out, static_cast<std::uint32_t>(resource.size()), 4);
  out.insert(out.end(), resource.begin(), resource.end());
  PutBigEndian(out, 8, 4);  // layers and masks: no layer information, no global mask
  out.insert(out.end(), 8, 0);
  PutBigEndian(out, compressed ? 1 : 0, 2);
  if (compressed) {
    // Each row of each plane: a literal run of the whole row (at most 128 pixels wide).
    for (int c = 0; c < image.channels; ++c) {
      // The table of row lengths for all planes comes before any pixel data. Each row takes one
      // count byte and its pixels, so a width of 4 gives 5.
      for (int y = 0; y < image.height; ++y) PutBigEndian(out, static_cast<std::uint32_t>(image.width + 1), 2);
    }
  }
  for (int c = 0; c < image.channels; ++c) {
    for (int y = 0; y < image.height; ++y) {
      // A count byte n up to 127 announces n + 1 literal bytes: 3 for a width of 4. From 129
      // pixels on it would no longer mean a literal run.
      if (compressed) out.push_back(static_cast<std::uint8_t>(image.width - 1));
      for (int x = 0; x < image.width; ++x) out.push_back(image.At(x, y)[c]);
    }
  }
  return out;
}

std::vector<std::uint8_t> DamagedDxt1() {
  std::vector<std::uint8_t> damaged = EncodeDds(Pattern(64, 64, 4), DdsEncoding::Dxt1);
  damaged[13] = 4;  // height 1024
  damaged[17] = 4;  // width 1024
  return damaged;
}

std::uint32_t PutImage(ImageStore& store, const std::string& name, const PixelBuffer& pixels) {
  // The old image is deleted first, as its id is lost once the map entry is overwritten.
  if (auto old = store.images.find(name); old != store.images.end()) DeleteImage(old->second);
  const std::uint32_t id = CreateBoundImage();
  // Writes into whichever image is bound, so it must directly follow the creation that bound the
  // new one.
  WriteBoundPixels(pixels);
  store.images[name] = id;
  return id;
}

// An unknown name gives a default-made buffer and no error, so callers check the size before
// reading pixels.
PixelBuffer StoredPixels(const ImageStore& store, const std::string& name) {
  PixelBuffer pixels;
  auto found = store.images.find(name);
  if (found != store.images.end()) ReadImagePixels(found->second, pixels);
  return pixels;
}

namespace {
// Each image is stepped by its own channel count: pixel 2 starts at 8 in RGBA and at 6 in RGB
// data. Of images with different pixel counts only the common beginning is visited, so sizes have
// to be compared separately.
template <typename Visit>
void ForCommonChannels(const PixelBuffer& a, const PixelBuffer& b, int wanted, Visit visit) {
  const int channels = std::min({a.channels, b.channels, wanted});
  const std::size_t count = std::min(a.PixelCount(), b.PixelCount());
  for (std::size_t i = 0; i < count; ++i) {
    for (int c = 0; c < channels; ++c) visit(a.data[i * a.channels + c], b.data[i * b.channels + c]);
  }
}
}  // namespace

// Nothing to compare gives 0, which fails any floor; identical samples give 99 instead of a
// division by zero. An error of 5 on every sample gives 10 * log10(65025 / 25), about 34.2 dB.
double Psnr(const PixelBuffer& a, const PixelBuffer& b, int channels) {
  double squared = 0;
  std::size_t samples = 0;
  ForCommonChannels(a, b, channels, [&](int x, int y) {
    squared += static_cast<double>(x - y) * (x - y);
    ++samples;
  });
  if (samples == 0) return 0;
  if (squared == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 / (squared / samples));
}

// Also 0 when there is nothing to compare, so a test must check the sizes before it trusts a 0.
int MaxDifference(const PixelBuffer& a, const PixelBuffer& b, int channels) {
  int most = 0;
  ForCommonChannels(a, b, channels, [&](int x, int y) { most = std::max(most, std::abs(x - y)); });
  return most;
}

}  // namespace image_fixtures

namespace {
// Every test of this binary may touch the image library.
class ImageLibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InitImageLibrary(); }
};
// The variable exists only to make the call run during static initialisation, before the tests
// start. The test framework owns and deletes the environment.
const auto* const imageLibrary = ::testing::AddGlobalTestEnvironment(new ImageLibraryEnvironment);
}  // namespace

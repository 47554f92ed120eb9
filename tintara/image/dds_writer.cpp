#include "tintara/image/dds_writer.h"

#include <squish.h>

#include "platform/files.h"

namespace {

constexpr std::uint32_t DDSD_CAPS = 0x1;
constexpr std::uint32_t DDSD_HEIGHT = 0x2;
constexpr std::uint32_t DDSD_WIDTH = 0x4;
constexpr std::uint32_t DDSD_PITCH = 0x8;
constexpr std::uint32_t DDSD_PIXELFORMAT = 0x1000;
constexpr std::uint32_t DDSD_LINEARSIZE = 0x80000;
constexpr std::uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr std::uint32_t DDPF_FOURCC = 0x4;
constexpr std::uint32_t DDPF_RGB = 0x40;
constexpr std::uint32_t DDSCAPS_TEXTURE = 0x1000;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t FourCc(const char* code) {
  return static_cast<std::uint8_t>(code[0]) | (static_cast<std::uint8_t>(code[1]) << 8) |
         (static_cast<std::uint8_t>(code[2]) << 16) | (static_cast<std::uint32_t>(code[3]) << 24);
}

struct PixelFormat {
  std::uint32_t flags = 0;
  std::uint32_t fourCc = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

void PutHeader(std::vector<std::uint8_t>& out, const PixelBuffer& image, bool compressed,
               std::uint32_t pitchOrSize, const PixelFormat& format) {
  Put32(out, FourCc("DDS "));
  Put32(out, 124);
  Put32(out, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | (compressed ? DDSD_LINEARSIZE : DDSD_PITCH));
  Put32(out, static_cast<std::uint32_t>(image.height));
  Put32(out, static_cast<std::uint32_t>(image.width));
  Put32(out, pitchOrSize);
  Put32(out, 0);                                 // depth
  Put32(out, 0);                                 // mipmap count: one surface
  for (int i = 0; i < 11; ++i) Put32(out, 0);    // reserved
  Put32(out, 32);
  Put32(out, format.flags);
  Put32(out, format.fourCc);
  Put32(out, format.bitCount);
  Put32(out, format.red);
  Put32(out, format.green);
  Put32(out, format.blue);
  Put32(out, format.alpha);
  Put32(out, DDSCAPS_TEXTURE);
  for (int i = 0; i < 4; ++i) Put32(out, 0);     // caps 2 to 4, reserved
}

void PutCompressed(std::vector<std::uint8_t>& out, const PixelBuffer& image, DdsEncoding encoding) {
  PixelBuffer rgba = ToRgba(image);
  const int flags = (encoding == DdsEncoding::Dxt1 ? squish::kDxt1 : squish::kDxt5) | squish::kColourClusterFit;
  // The DXT1 channels carry no alpha: transparent pixels would otherwise become black holes.
  if (encoding == DdsEncoding::Dxt1) {
    for (std::size_t i = 3; i < rgba.data.size(); i += 4) rgba.data[i] = 255;
  }
  const int size = squish::GetStorageRequirements(image.width, image.height, flags);
  PixelFormat format;
  format.flags = DDPF_FOURCC;
  format.fourCc = FourCc(encoding == DdsEncoding::Dxt1 ? "DXT1" : "DXT5");
  PutHeader(out, image, true, static_cast<std::uint32_t>(size), format);
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(size));
  squish::CompressImage(rgba.data.data(), image.width, image.height, out.data() + start, flags);
}

void PutUncompressed(std::vector<std::uint8_t>& out, const PixelBuffer& image) {
  const bool alpha = image.channels == 4;
  PixelFormat format;
  format.flags = DDPF_RGB | (alpha ? DDPF_ALPHAPIXELS : 0);
  format.bitCount = alpha ? 32 : 24;
  format.red = 0x00FF0000;
  format.green = 0x0000FF00;
  format.blue = 0x000000FF;
  format.alpha = alpha ? 0xFF000000 : 0;
  PutHeader(out, image, false, static_cast<std::uint32_t>(image.width * image.channels), format);
  out.reserve(out.size() + image.data.size());
  // Little-endian masks: blue, green, red, then alpha in memory.
  for (std::size_t i = 0; i < image.data.size(); i += image.channels) {
    out.push_back(image.data[i + 2]);
    out.push_back(image.data[i + 1]);
    out.push_back(image.data[i]);
    if (alpha) out.push_back(image.data[i + 3]);
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeDds(const PixelBuffer& image, DdsEncoding encoding) {
  std::vector<std::uint8_t> out;
  if (encoding == DdsEncoding::Uncompressed) PutUncompressed(out, image);
  else PutCompressed(out, image, encoding);
  return out;
}

bool WriteDds(const std::string& path, const PixelBuffer& image, DdsEncoding encoding, const std::string& root) {
  return platform::SaveFileSafely(path, EncodeDds(image, encoding), root);
}

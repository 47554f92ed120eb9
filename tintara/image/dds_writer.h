#pragma once
// DDS textures as the game and common image tools read them: DXT1 or DXT5 compressed, or
// uncompressed with 24 (R8G8B8) or 32 (A8R8G8B8) bits per pixel; either the full mip chain down
// to 1 x 1, every level stored like the top one, or the top level alone.
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"

// Uncompressed keeps the image's own channels: three-channel images give 24 bits per pixel.
enum class DdsEncoding { Dxt1, Dxt5, Uncompressed };

// The whole file; empty for an image without pixels.
std::vector<std::uint8_t> EncodeDds(const PixelView& image, DdsEncoding encoding, bool mipmaps);
inline std::vector<std::uint8_t> EncodeDds(const PixelBuffer& image, DdsEncoding encoding, bool mipmaps = false) {
  return EncodeDds(View(image), encoding, mipmaps);
}

// Through a safe save: the destination is replaced only by a complete file, and a link there is
// followed only while it stays below `root` (by default the destination's folder).
bool WriteDds(const std::string& path, const PixelView& image, DdsEncoding encoding, bool mipmaps,
              const std::string& root = {});
inline bool WriteDds(const std::string& path, const PixelBuffer& image, DdsEncoding encoding, bool mipmaps = false) {
  return WriteDds(path, View(image), encoding, mipmaps);
}

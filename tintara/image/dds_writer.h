#pragma once
// DDS textures as the game and common image tools read them: one surface, no mipmaps, DXT1 or
// DXT5 compressed, or uncompressed with 24 (R8G8B8) or 32 (A8R8G8B8) bits per pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"

// Uncompressed keeps the image's own channels: three-channel images give 24 bits per pixel.
enum class DdsEncoding { Dxt1, Dxt5, Uncompressed };

std::vector<std::uint8_t> EncodeDds(const PixelBuffer& image, DdsEncoding encoding);
// Through a safe save: the destination is replaced only by a complete file, and a link there is
// followed only while it stays below `root` (by default the destination's folder).
bool WriteDds(const std::string& path, const PixelBuffer& image, DdsEncoding encoding, const std::string& root = {});

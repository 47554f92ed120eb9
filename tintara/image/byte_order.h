#pragma once
#include <cstdint>

// A 32-bit little-endian number at `bytes`, as DDS and TGA headers store them.
inline std::uint32_t ReadLittleEndian32(const std::uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// A big-endian number of `count` bytes (at most 4) at `bytes`, as PNG and Photoshop files store them.
inline std::uint32_t ReadBigEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

#pragma once
#include <cstdint>

// A 32-bit little-endian number at `bytes`, as image file headers store them.
inline std::uint32_t ReadLittleEndian32(const std::uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

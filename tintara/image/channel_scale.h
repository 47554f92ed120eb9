#pragma once
#include <cstdint>

// The 8-bit value nearest to value / max of full scale (value * 255 / max, ties rounded up), the
// exact reading of an unsigned normalised channel of any width; max > 0.
inline std::uint8_t ScaleToByte(std::uint64_t value, std::uint64_t max) {
  return static_cast<std::uint8_t>((value * 510 + max) / (2 * max));
}

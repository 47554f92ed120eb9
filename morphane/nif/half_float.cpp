#include "morphane/nif/half_float.h"

#include <bit>
#include <cmath>

namespace {

constexpr std::uint32_t HALF_INFINITY = 0x7C00;
constexpr std::uint32_t FLOAT_INFINITY = 0x7F800000;
constexpr std::uint32_t SMALLEST_NORMAL_HALF_AS_FLOAT = 0x38800000;  // 2^-14
constexpr float SUBNORMAL_STEPS = 16777216.0f;                         // 2^24: one step is 2^-24

}  // namespace

float HalfToFloat(std::uint16_t half) {
  const float sign = (half & 0x8000) ? -1.0f : 1.0f;
  const int exponent = (half >> 10) & 0x1F;
  const int mantissa = half & 0x3FF;
  if (exponent == 0) return sign * std::ldexp(static_cast<float>(mantissa), -24);
  if (exponent == 0x1F) {
    if (mantissa == 0) return sign * INFINITY;
    // The payload moves to the top of the single's mantissa, as widening does in hardware.
    const std::uint32_t bits = (half & 0x8000u) << 16 | FLOAT_INFINITY | std::uint32_t(mantissa) << 13;
    return std::bit_cast<float>(bits);
  }
  return sign * std::ldexp(static_cast<float>(mantissa | 0x400), exponent - 25);
}

std::uint16_t FloatToHalf(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t sign = (bits >> 16) & 0x8000;
  const std::uint32_t magnitude = bits & 0x7FFFFFFF;
  if (magnitude > FLOAT_INFINITY) {
    return static_cast<std::uint16_t>(sign | HALF_INFINITY | 0x200 | ((magnitude >> 13) & 0x3FF));
  }
  if (magnitude < SMALLEST_NORMAL_HALF_AS_FLOAT) {
    // Counting steps of 2^-24 is exact in float; the default rounding mode breaks ties to even, and
    // a count of 1024 is the smallest normal half, encoded the same way.
    const float steps = std::nearbyint(std::fabs(value) * SUBNORMAL_STEPS);
    return static_cast<std::uint16_t>(sign | static_cast<std::uint32_t>(steps));
  }
  if (magnitude >= 0x47800000) return static_cast<std::uint16_t>(sign | HALF_INFINITY);  // 2^16 and up
  std::uint32_t half = ((magnitude >> 23) - 112) << 10 | ((magnitude >> 13) & 0x3FF);
  const std::uint32_t rest = magnitude & 0x1FFF;
  // A carry out of the mantissa raises the exponent, up to infinity: that is the correct result.
  if (rest > 0x1000 || (rest == 0x1000 && (half & 1))) ++half;
  return static_cast<std::uint16_t>(sign | half);
}

#pragma once
// IEEE half-precision numbers (1 sign, 5 exponent, 10 mantissa bits), as the 2016 edition's meshes
// store texture coordinates, bone weights and their half-precision position copies.
#include <cstdint>

float HalfToFloat(std::uint16_t half);
// Rounded to the nearest half, ties to the even one; beyond the largest half gives infinity, and a
// NaN stays a NaN.
std::uint16_t FloatToHalf(float value);

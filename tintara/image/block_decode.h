#pragma once
// Decoders of one 4 x 4 block of the block-compressed texture formats. Each writes the block's 16
// texels as RGBA, texel x + 4 * y first, to `texels` (64 bytes).
#include <cstdint>

// BC1 (DXT1): 8 bytes. Where the first endpoint is not above the second, the block has three
// colours and transparent black.
void DecodeBc1Block(const std::uint8_t* block, std::uint8_t* texels);
// BC2 (DXT3): 16 bytes, explicit 4-bit alpha, then a colour block that always has four colours.
void DecodeBc2Block(const std::uint8_t* block, std::uint8_t* texels);
// BC3 (DXT5): 16 bytes, a BC4 block for alpha, then a four-colour block.
void DecodeBc3Block(const std::uint8_t* block, std::uint8_t* texels);
// BC4 unsigned: 8 bytes, one channel. The game samples it as red; as a picture it is grey (the
// value in R, G and B, opaque), the way such a map is painted and blended.
void DecodeBc4Block(const std::uint8_t* block, std::uint8_t* texels);
// BC5 unsigned: 16 bytes, two channels. The game uses it for tangent-space normal maps, reading X
// from red and Y from green and rebuilding Z in the shader from the unit length; the same is done
// here (Z = sqrt(1 - x^2 - y^2), into blue), so the texture blends and saves as the full normal
// map it stands for in formats that store all three. Opaque.
void DecodeBc5Block(const std::uint8_t* block, std::uint8_t* texels);
// BC7 unsigned (also sRGB: same bytes): 16 bytes, bit-exact integer decoding of all eight modes;
// the reserved mode is transparent black.
void DecodeBc7Block(const std::uint8_t* block, std::uint8_t* texels);

// The 16 values of one BC4 channel block (8 bytes), each the 8-bit value nearest to the exact one.
void DecodeBc4Values(const std::uint8_t* block, std::uint8_t* values);

#include "tintara/image/block_decode.h"

#include <cmath>
#include <cstring>

#include "tintara/image/channel_scale.h"

namespace {

std::uint32_t Read16(const std::uint8_t* bytes) { return bytes[0] | (bytes[1] << 8); }

// The 8-bit value nearest to numerator / denominator of a channel whose largest value is max.
std::uint8_t Nearest(std::uint32_t numerator, std::uint32_t denominator, std::uint32_t max) {
  return ScaleToByte(numerator, max * denominator);
}

// The colour half shared by BC1, BC2 and BC3: two 5-6-5 endpoints and 2-bit indices. Each palette
// colour is the 8-bit value nearest to the exact one: the endpoints as fractions of their
// channel's range and the thirds (or the half) between them.
void DecodeColourBlock(const std::uint8_t* block, bool allowThreeColours, std::uint8_t* texels) {
  const std::uint32_t c0 = Read16(block), c1 = Read16(block + 2);
  const std::uint32_t e0[3] = {c0 >> 11, (c0 >> 5) & 63, c0 & 31};
  const std::uint32_t e1[3] = {c1 >> 11, (c1 >> 5) & 63, c1 & 31};
  const bool fourColours = !allowThreeColours || c0 > c1;
  std::uint8_t palette[4][4];
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t max = k == 1 ? 63 : 31;
    palette[0][k] = Nearest(e0[k], 1, max);
    palette[1][k] = Nearest(e1[k], 1, max);
    if (fourColours) {
      palette[2][k] = Nearest(2 * e0[k] + e1[k], 3, max);
      palette[3][k] = Nearest(e0[k] + 2 * e1[k], 3, max);
    } else {
      palette[2][k] = Nearest(e0[k] + e1[k], 2, max);
      palette[3][k] = 0;
    }
  }
  palette[0][3] = palette[1][3] = palette[2][3] = 255;
  palette[3][3] = fourColours ? 255 : 0;
  const std::uint32_t indices =
      block[4] | (block[5] << 8) | (block[6] << 16) | (static_cast<std::uint32_t>(block[7]) << 24);
  for (int i = 0; i < 16; ++i) std::memcpy(texels + 4 * i, palette[(indices >> (2 * i)) & 3], 4);
}

}  // namespace

void DecodeBc4Values(const std::uint8_t* block, std::uint8_t* values) {
  const int e0 = block[0], e1 = block[1];
  std::uint8_t palette[8] = {block[0], block[1]};
  // Weighted averages rounded to the nearest 8-bit value (no ties: the fractions are sevenths
  // and fifths). With e0 <= e1 the block has six values, black and white.
  for (int c = 2; c < 8; ++c) {
    if (e0 > e1) {
      palette[c] = static_cast<std::uint8_t>(((8 - c) * e0 + (c - 1) * e1 + 3) / 7);
    } else if (c < 6) {
      palette[c] = static_cast<std::uint8_t>(((6 - c) * e0 + (c - 1) * e1 + 2) / 5);
    } else {
      palette[c] = c == 6 ? 0 : 255;
    }
  }
  std::uint64_t bits = 0;
  for (int i = 7; i >= 2; --i) bits = (bits << 8) | block[i];
  for (int i = 0; i < 16; ++i) values[i] = palette[(bits >> (3 * i)) & 7];
}

void DecodeBc1Block(const std::uint8_t* block, std::uint8_t* texels) { DecodeColourBlock(block, true, texels); }

void DecodeBc2Block(const std::uint8_t* block, std::uint8_t* texels) {
  DecodeColourBlock(block + 8, false, texels);
  for (int i = 0; i < 16; ++i) {
    const int alpha = (block[i / 2] >> (4 * (i % 2))) & 15;
    texels[4 * i + 3] = static_cast<std::uint8_t>(alpha * 17);
  }
}

void DecodeBc3Block(const std::uint8_t* block, std::uint8_t* texels) {
  DecodeColourBlock(block + 8, false, texels);
  std::uint8_t alpha[16];
  DecodeBc4Values(block, alpha);
  for (int i = 0; i < 16; ++i) texels[4 * i + 3] = alpha[i];
}

void DecodeBc4Block(const std::uint8_t* block, std::uint8_t* texels) {
  std::uint8_t values[16];
  DecodeBc4Values(block, values);
  for (int i = 0; i < 16; ++i) {
    std::uint8_t* texel = texels + 4 * i;
    texel[0] = texel[1] = texel[2] = values[i];
    texel[3] = 255;
  }
}

namespace {

// Z of a unit normal as 8 bits, by its 8-bit X and Y.
struct ZTable {
  std::uint8_t z[256][256];
  ZTable() {
    for (int x = 0; x < 256; ++x) {
      for (int y = 0; y < 256; ++y) {
        const double nx = x / 127.5 - 1, ny = y / 127.5 - 1;
        // Compression error can take x^2 + y^2 past 1: the normal then lies in the surface.
        const double nz = std::sqrt(std::fmax(0.0, 1.0 - nx * nx - ny * ny));
        z[x][y] = static_cast<std::uint8_t>(std::lround((nz + 1) * 127.5));
      }
    }
  }
};

}  // namespace

void DecodeBc5Block(const std::uint8_t* block, std::uint8_t* texels) {
  static const ZTable table;
  std::uint8_t x[16], y[16];
  DecodeBc4Values(block, x);
  DecodeBc4Values(block + 8, y);
  for (int i = 0; i < 16; ++i) {
    std::uint8_t* texel = texels + 4 * i;
    texel[0] = x[i];
    texel[1] = y[i];
    texel[2] = table.z[x[i]][y[i]];
    texel[3] = 255;
  }
}

// Block decoders against the formats' definitions: the exact real-valued results rounded to the
// nearest 8-bit value, computed here in floating point, and for BC7 one hand-checked block per mode.
#include "tintara/image/block_decode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/tintara/image/image_fixtures.h"

namespace {

using image_fixtures::RandomBytes;

int Nearest(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// A field of `bits` bits widened to 8 by the definition: v * 255 / max, rounded.
int Widened(int value, int bits) { return Nearest(value * 255.0 / ((1 << bits) - 1)); }

// The four colours of a BC1-style colour block, per the definition: endpoints as fractions of
// their channel's range, the thirds (or the half) between them, rounded to 8 bits once (one
// division, so that a tie is exact).
void ReferencePalette(const std::uint8_t* block, bool threeColourAllowed, int palette[4][4]) {
  const int c0 = block[0] | (block[1] << 8), c1 = block[2] | (block[3] << 8);
  const int e[2][3] = {{c0 >> 11, (c0 >> 5) & 63, c0 & 31}, {c1 >> 11, (c1 >> 5) & 63, c1 & 31}};
  const bool four = !threeColourAllowed || c0 > c1;
  for (int k = 0; k < 3; ++k) {
    const double max = k == 1 ? 63 : 31;
    palette[0][k] = Nearest(255.0 * e[0][k] / max);
    palette[1][k] = Nearest(255.0 * e[1][k] / max);
    palette[2][k] = four ? Nearest(255.0 * (2 * e[0][k] + e[1][k]) / (3 * max))
                         : Nearest(255.0 * (e[0][k] + e[1][k]) / (2 * max));
    palette[3][k] = four ? Nearest(255.0 * (e[0][k] + 2 * e[1][k]) / (3 * max)) : 0;
  }
  palette[0][3] = palette[1][3] = palette[2][3] = 255;
  palette[3][3] = four ? 255 : 0;
}

int ColourIndex(const std::uint8_t* block, int texel) { return (block[4 + texel / 4] >> (2 * (texel % 4))) & 3; }

// The value of code `code` of a BC4 block with endpoints e0, e1, per the definition.
int ReferenceBc4(int e0, int e1, int code) {
  if (code == 0) return e0;
  if (code == 1) return e1;
  if (e0 > e1) return Nearest(((8 - code) * e0 + (code - 1) * e1) / 7.0);
  if (code == 6) return 0;
  if (code == 7) return 255;
  return Nearest(((6 - code) * e0 + (code - 1) * e1) / 5.0);
}

int Bc4Code(const std::uint8_t* block, int texel) {
  const int bit = 16 + 3 * texel;
  const int word = block[bit / 8] | (bit / 8 + 1 < 8 ? block[bit / 8 + 1] << 8 : 0);
  return (word >> (bit % 8)) & 7;
}

TEST(BlockDecode, Bc4MatchesTheDefinitionForEveryEndpointPairAndCode) {
  std::uint8_t block[8], values[16];
  // Codes 0..7 on texels 0..7 and again on 8..15.
  std::uint64_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= static_cast<std::uint64_t>(i % 8) << (3 * i);
  for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  for (int e0 = 0; e0 < 256; ++e0) {
    for (int e1 = 0; e1 < 256; ++e1) {
      block[0] = static_cast<std::uint8_t>(e0);
      block[1] = static_cast<std::uint8_t>(e1);
      DecodeBc4Values(block, values);
      for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(values[i], ReferenceBc4(e0, e1, i % 8)) << e0 << " " << e1 << " code " << i % 8;
      }
    }
  }
}

TEST(BlockDecode, ColourBlocksMatchTheDefinition) {
  const std::vector<std::uint8_t> bytes = RandomBytes(16 * 4000, 7);
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    const std::uint8_t* block = bytes.data() + at;
    std::uint8_t bc1[64], bc2[64], bc3[64], bc4[64];
    DecodeBc1Block(block, bc1);
    DecodeBc2Block(block, bc2);
    DecodeBc3Block(block, bc3);
    DecodeBc4Block(block, bc4);
    int three[4][4], four[4][4];
    ReferencePalette(block, true, three);
    ReferencePalette(block + 8, false, four);
    for (int i = 0; i < 16; ++i) {
      for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(bc1[4 * i + k], three[ColourIndex(block, i)][k]) << "BC1 block " << at / 16 << " texel " << i;
        if (k < 3) {
          ASSERT_EQ(bc2[4 * i + k], four[ColourIndex(block + 8, i)][k]) << "BC2 block " << at / 16;
          ASSERT_EQ(bc3[4 * i + k], four[ColourIndex(block + 8, i)][k]) << "BC3 block " << at / 16;
          ASSERT_EQ(bc4[4 * i + k], ReferenceBc4(block[0], block[1], Bc4Code(block, i))) << "BC4 block " << at / 16;
        }
      }
      ASSERT_EQ(bc2[4 * i + 3], Widened((block[i / 2] >> (4 * (i % 2))) & 15, 4)) << "BC2 alpha";
      ASSERT_EQ(bc3[4 * i + 3], ReferenceBc4(block[0], block[1], Bc4Code(block, i))) << "BC3 alpha";
      ASSERT_EQ(bc4[4 * i + 3], 255);
    }
  }
}

// Red and green are the two BC4 halves; blue is the normal's Z rebuilt from its unit length.
TEST(BlockDecode, Bc5IsANormalMapWithZRebuilt) {
  const std::vector<std::uint8_t> bytes = RandomBytes(16 * 2000, 11);
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    const std::uint8_t* block = bytes.data() + at;
    std::uint8_t texels[64];
    DecodeBc5Block(block, texels);
    for (int i = 0; i < 16; ++i) {
      const int r = ReferenceBc4(block[0], block[1], Bc4Code(block, i));
      const int g = ReferenceBc4(block[8], block[9], Bc4Code(block + 8, i));
      const double x = 2.0 * r / 255 - 1, y = 2.0 * g / 255 - 1;
      const double z = std::sqrt(std::max(0.0, 1 - x * x - y * y));
      ASSERT_EQ(texels[4 * i], r);
      ASSERT_EQ(texels[4 * i + 1], g);
      ASSERT_EQ(texels[4 * i + 2], Nearest((z * 0.5 + 0.5) * 255)) << r << " " << g;
      ASSERT_EQ(texels[4 * i + 3], 255);
    }
  }
  // A flat normal (0.5, 0.5) points straight out: Z = 1.
  const std::uint8_t flat[16] = {128, 128, 0, 0, 0, 0, 0, 0, 128, 128, 0, 0, 0, 0, 0, 0};
  std::uint8_t texels[64];
  DecodeBc5Block(flat, texels);
  EXPECT_EQ(texels[2], 255);
}

// One block per mode, with every texel checked by hand from the fields of the block.
TEST(BlockDecode, Bc7HandCheckedBlockPerMode) {
  struct Case {
    const char* block;
    int texels[16][4];
  };
  const Case cases[] = {
      {"53952c73b74e95b96ed72779d70f2849",
       {{165, 181, 198, 255}, {166, 182, 199, 255}, {166, 182, 199, 255}, {173, 189, 206, 255},
        {98, 114, 114, 255}, {88, 104, 104, 255}, {98, 114, 114, 255}, {107, 123, 123, 255},
        {88, 104, 104, 255}, {74, 90, 90, 255}, {74, 90, 90, 255}, {83, 99, 99, 255},
        {156, 173, 189, 255}, {156, 173, 189, 255}, {156, 173, 189, 255}, {156, 173, 189, 255}}},
      {"8e33fadeeea8c29fc591003fd888d6f0",
       {{205, 185, 124, 255}, {205, 185, 124, 255}, {217, 190, 140, 255}, {221, 193, 145, 255},
        {199, 179, 119, 255}, {205, 185, 124, 255}, {203, 179, 126, 255}, {203, 179, 126, 255},
        {189, 169, 112, 255}, {194, 172, 117, 255}, {193, 173, 114, 255}, {186, 166, 109, 255},
        {212, 186, 136, 255}, {194, 172, 117, 255}, {180, 160, 103, 255}, {161, 141, 88, 255}}},
      {"6c3e00e043003ef81000f03f04b454ff",
       {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
        {171, 0, 0, 255}, {0, 171, 84, 255}, {215, 215, 215, 255}, {215, 215, 215, 255},
        {84, 0, 0, 255}, {0, 84, 171, 255}, {172, 172, 172, 255}, {172, 172, 172, 255},
        {0, 0, 0, 255}, {0, 0, 255, 255}, {132, 132, 132, 255}, {215, 215, 215, 255}}},
      {"0840221309603000402816c96b4bb53c",
       {{33, 1, 33, 255}, {34, 3, 36, 255}, {37, 1, 37, 255}, {38, 3, 40, 255},
        {34, 3, 36, 255}, {34, 3, 36, 255}, {38, 3, 40, 255}, {38, 3, 40, 255},
        {34, 5, 38, 255}, {34, 5, 38, 255}, {38, 5, 42, 255}, {38, 5, 42, 255},
        {34, 5, 38, 255}, {35, 7, 41, 255}, {38, 5, 42, 255}, {39, 7, 45, 255}}},
      {"d01ffcffc10ff0e9e96898045190853d",
       {{255, 255, 255, 255}, {147, 84, 147, 255}, {183, 0, 183, 255}, {183, 0, 183, 255},
        {255, 255, 255, 255}, {183, 171, 183, 255}, {108, 0, 108, 255}, {183, 0, 183, 255},
        {255, 255, 255, 255}, {183, 171, 183, 255}, {36, 0, 36, 255}, {183, 171, 183, 255},
        {255, 255, 255, 255}, {147, 171, 147, 255}, {0, 0, 0, 255}, {219, 255, 219, 255}}},
      {"a0f8ffff1f00ec9f537cffff01001479",
       {{241, 251, 2, 255}, {250, 251, 1, 255}, {250, 251, 1, 255}, {241, 251, 2, 255},
        {250, 251, 1, 255}, {255, 251, 0, 255}, {255, 251, 0, 255}, {250, 251, 1, 255},
        {255, 251, 0, 255}, {255, 244, 0, 255}, {255, 244, 0, 255}, {255, 251, 0, 255},
        {255, 244, 0, 255}, {255, 238, 0, 255}, {255, 231, 0, 255}, {255, 244, 0, 255}}},
      {"c03fe00ff803fe7f0100da3afe5f1200",
       {{254, 254, 254, 254}, {254, 254, 254, 254}, {254, 254, 254, 254}, {254, 254, 254, 254},
        {84, 84, 84, 255}, {37, 37, 37, 255}, {84, 84, 84, 255}, {203, 203, 203, 254},
        {17, 17, 17, 255}, {1, 1, 1, 255}, {1, 1, 1, 255}, {171, 171, 171, 254},
        {218, 218, 218, 254}, {238, 238, 238, 254}, {254, 254, 254, 254}, {254, 254, 254, 254}}},
      {"800fc61f87f093ce5ff7fdbbf4f3f30f",
       {{196, 9, 210, 231}, {198, 11, 208, 227}, {199, 12, 207, 223}, {199, 12, 207, 223},
        {196, 9, 210, 231}, {198, 11, 208, 227}, {199, 12, 207, 223}, {199, 12, 207, 223},
        {196, 9, 210, 231}, {198, 11, 208, 227}, {199, 12, 207, 223}, {199, 12, 207, 223},
        {195, 73, 211, 235}, {233, 193, 238, 246}, {251, 251, 251, 251}, {251, 251, 251, 251}}},
  };
  for (int mode = 0; mode < 8; ++mode) {
    const Case& c = cases[mode];
    std::uint8_t block[16], texels[64];
    for (int i = 0; i < 16; ++i) {
      block[i] = static_cast<std::uint8_t>(std::stoi(std::string(c.block + 2 * i, 2), nullptr, 16));
    }
    ASSERT_EQ(__builtin_ctz(block[0]), mode);
    DecodeBc7Block(block, texels);
    for (int i = 0; i < 16; ++i) {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(texels[4 * i + k], c.texels[i][k]) << "mode " << mode << " texel " << i;
    }
  }
}

TEST(BlockDecode, Bc7ReservedModeIsTransparentBlack) {
  std::uint8_t block[16];
  std::memset(block, 0xA5, sizeof block);
  block[0] = 0;
  std::uint8_t texels[64];
  std::memset(texels, 0x77, sizeof texels);
  DecodeBc7Block(block, texels);
  for (std::uint8_t value : texels) EXPECT_EQ(value, 0);
}

}  // namespace

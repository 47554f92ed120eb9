// BC7 blocks: a 128-bit little-endian field walk per mode, endpoints widened with their P-bits,
// 6-bit weights and the rounding every conforming decoder shares.
#include <cstring>
#include <utility>

#include "tintara/image/block_decode.h"

namespace {

// Subset of texel x + 4 * y for each partition of two and of three subsets (digits '0'..'2'),
// and the anchor texels (whose index has one bit less) of subsets 1 and 2.
const char PARTITIONS_2[64][17] = {
    "0011001100110011", "0001000100010001", "0111011101110111", "0001001100110111",  // 0-3
    "0000000100010011", "0011011101111111", "0001001101111111", "0000000100110111",  // 4-7
    "0000000000010011", "0011011111111111", "0000000101111111", "0000000000010111",  // 8-11
    "0001011111111111", "0000000011111111", "0000111111111111", "0000000000001111",  // 12-15
    "0000100011101111", "0111000100000000", "0000000010001110", "0111001100010000",  // 16-19
    "0011000100000000", "0000100011001110", "0000000010001100", "0111001100110001",  // 20-23
    "0011000100010000", "0000100010001100", "0110011001100110", "0011011001101100",  // 24-27
    "0001011111101000", "0000111111110000", "0111000110001110", "0011100110011100",  // 28-31
    "0101010101010101", "0000111100001111", "0101101001011010", "0011001111001100",  // 32-35
    "0011110000111100", "0101010110101010", "0110100101101001", "0101101010100101",  // 36-39
    "0111001111001110", "0001001111001000", "0011001001001100", "0011101111011100",  // 40-43
    "0110100110010110", "0011110011000011", "0110011010011001", "0000011001100000",  // 44-47
    "0100111001000000", "0010011100100000", "0000001001110010", "0000010011100100",  // 48-51
    "0110110010010011", "0011011011001001", "0110001110011100", "0011100111000110",  // 52-55
    "0110110011001001", "0110001100111001", "0111111010000001", "0001100011100111",  // 56-59
    "0000111100110011", "0011001111110000", "0010001011101110", "0100010001110111",  // 60-63
};
const char PARTITIONS_3[64][17] = {
    "0011001102212222", "0001001122112221", "0000200122112211", "0222002200110111",  // 0-3
    "0000000011221122", "0011001100220022", "0022002211111111", "0011001122112211",  // 4-7
    "0000000011112222", "0000111111112222", "0000111122222222", "0012001200120012",  // 8-11
    "0112011201120112", "0122012201220122", "0011011211221222", "0011200122002220",  // 12-15
    "0001001101121122", "0111001120012200", "0000112211221122", "0022002200221111",  // 16-19
    "0111011102220222", "0001000122212221", "0000001101220122", "0000110022102210",  // 20-23
    "0122012200110000", "0012001211222222", "0110122112210110", "0000011012211221",  // 24-27
    "0022110211020022", "0110011020022222", "0011012201220011", "0000200022112221",  // 28-31
    "0000000211221222", "0222002200120011", "0011001200220222", "0120012001200120",  // 32-35
    "0000111122220000", "0120120120120120", "0120201212010120", "0011220011220011",  // 36-39
    "0011112222000011", "0101010122222222", "0000000021212121", "0022112200221122",  // 40-43
    "0022001100220011", "0220122102201221", "0101222222220101", "0000212121212121",  // 44-47
    "0101010101012222", "0222011102220111", "0002111200021112", "0000211221122112",  // 48-51
    "0222011101110222", "0002111211120002", "0110011001102222", "0000000021122112",  // 52-55
    "0110011022222222", "0022001100110022", "0022112211220022", "0000000000002112",  // 56-59
    "0002000100020001", "0222122202221222", "0101222222222222", "0111201122012220",  // 60-63
};
const std::uint8_t ANCHORS_2_1[64] = {
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,  // 0-15
    15,  2,  8,  2,  2,  8,  8, 15,  2,  8,  2,  2,  8,  8,  2,  2,  // 16-31
    15, 15,  6,  8,  2,  8, 15, 15,  2,  8,  2,  2,  2, 15, 15,  6,  // 32-47
     6,  2,  6,  8, 15, 15,  2,  2, 15, 15, 15, 15, 15,  2,  2, 15,  // 48-63
};
const std::uint8_t ANCHORS_3_1[64] = {
     3,  3, 15, 15,  8,  3, 15, 15,  8,  8,  6,  6,  6,  5,  3,  3,  // 0-15
     3,  3,  8, 15,  3,  3,  6, 10,  5,  8,  8,  6,  8,  5, 15, 15,  // 16-31
     8, 15,  3,  5,  6, 10,  8, 15, 15,  3, 15,  5, 15, 15, 15, 15,  // 32-47
     3, 15,  5,  5,  5,  8,  5, 10,  5, 10,  8, 13, 15, 12,  3,  3,  // 48-63
};
const std::uint8_t ANCHORS_3_2[64] = {
    15,  8,  8,  3, 15, 15,  3,  8, 15, 15, 15, 15, 15, 15, 15,  8,  // 0-15
    15,  8, 15,  3, 15,  8, 15,  8,  3, 15,  6, 10, 15, 15, 10,  8,  // 16-31
    15,  3, 15, 10, 10,  8,  9, 10,  6, 15,  8, 15,  3,  6,  6,  8,  // 32-47
    15,  3, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,  3, 15, 15,  8,  // 48-63
};

struct Mode {
  int subsets;
  int partitionBits;
  int rotationBits;
  int selectionBits;
  int colourBits;
  int alphaBits;
  int endpointPBits;  // one per endpoint
  int sharedPBits;    // one per subset
  int indexBits;
  int secondaryIndexBits;
};

constexpr Mode MODES[8] = {
    {3, 4, 0, 0, 4, 0, 1, 0, 3, 0}, {2, 6, 0, 0, 6, 0, 0, 1, 3, 0}, {3, 6, 0, 0, 5, 0, 0, 0, 2, 0},
    {2, 6, 0, 0, 7, 0, 1, 0, 2, 0}, {1, 0, 2, 1, 5, 6, 0, 0, 2, 3}, {1, 0, 2, 0, 7, 8, 0, 0, 2, 2},
    {1, 0, 0, 0, 7, 7, 1, 0, 4, 0}, {2, 6, 0, 0, 5, 5, 1, 0, 2, 0},
};

constexpr int WEIGHTS_2[4] = {0, 21, 43, 64};
constexpr int WEIGHTS_3[8] = {0, 9, 18, 27, 37, 46, 55, 64};
constexpr int WEIGHTS_4[16] = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};

const int* Weights(int bits) { return bits == 2 ? WEIGHTS_2 : bits == 3 ? WEIGHTS_3 : WEIGHTS_4; }

// Takes fields of at most 8 bits from the block, lowest bits first.
class BitReader {
 public:
  explicit BitReader(const std::uint8_t* block) {
    for (int i = 7; i >= 0; --i) {
      low = (low << 8) | block[i];
      high = (high << 8) | block[8 + i];
    }
  }
  int Take(int count) {
    const int value = static_cast<int>(low & ((1u << count) - 1));
    low = (low >> count) | (count ? high << (64 - count) : 0);
    high >>= count;
    return value;
  }

 private:
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

int Subset(const Mode& mode, int partition, int texel) {
  if (mode.subsets == 1) return 0;
  return (mode.subsets == 2 ? PARTITIONS_2 : PARTITIONS_3)[partition][texel] - '0';
}

bool IsAnchor(const Mode& mode, int partition, int texel) {
  if (texel == 0) return true;
  if (mode.subsets == 2) return texel == ANCHORS_2_1[partition];
  if (mode.subsets == 3) return texel == ANCHORS_3_1[partition] || texel == ANCHORS_3_2[partition];
  return false;
}

// An n-bit endpoint value widened to 8 bits by repeating its top bits below.
int Widen(int value, int bits) {
  const int shifted = value << (8 - bits);
  return shifted | (shifted >> bits);
}

int Interpolate(int e0, int e1, int weight) { return ((64 - weight) * e0 + weight * e1 + 32) >> 6; }

}  // namespace

void DecodeBc7Block(const std::uint8_t* block, std::uint8_t* texels) {
  if (block[0] == 0) {
    std::memset(texels, 0, 64);
    return;
  }
  const int modeNumber = __builtin_ctz(block[0]);
  const Mode& mode = MODES[modeNumber];
  BitReader bits(block);
  bits.Take(modeNumber + 1);
  const int partition = bits.Take(mode.partitionBits);
  const int rotation = bits.Take(mode.rotationBits);
  const int selection = bits.Take(mode.selectionBits);

  const int endpoints = 2 * mode.subsets;
  int raw[6][4] = {};
  for (int channel = 0; channel < 3; ++channel) {
    for (int e = 0; e < endpoints; ++e) raw[e][channel] = bits.Take(mode.colourBits);
  }
  for (int e = 0; e < endpoints && mode.alphaBits > 0; ++e) raw[e][3] = bits.Take(mode.alphaBits);
  int pBits[6] = {};
  for (int e = 0; e < endpoints && mode.endpointPBits; ++e) pBits[e] = bits.Take(1);
  if (mode.sharedPBits) {
    for (int s = 0; s < mode.subsets; ++s) pBits[2 * s] = pBits[2 * s + 1] = bits.Take(1);
  }
  const bool hasPBit = mode.endpointPBits || mode.sharedPBits;
  int endpoint[6][4];
  for (int e = 0; e < endpoints; ++e) {
    for (int channel = 0; channel < 4; ++channel) {
      const int width = channel < 3 ? mode.colourBits : mode.alphaBits;
      if (width == 0) {
        endpoint[e][channel] = 255;
        continue;
      }
      const int value = hasPBit ? (raw[e][channel] << 1) | pBits[e] : raw[e][channel];
      endpoint[e][channel] = Widen(value, width + (hasPBit ? 1 : 0));
    }
  }

  int primary[16], secondary[16] = {};
  for (int i = 0; i < 16; ++i) primary[i] = bits.Take(mode.indexBits - (IsAnchor(mode, partition, i) ? 1 : 0));
  for (int i = 0; i < 16 && mode.secondaryIndexBits; ++i) {
    secondary[i] = bits.Take(mode.secondaryIndexBits - (i == 0 ? 1 : 0));
  }

  // Mode 4's selection bit gives colour the 3-bit and alpha the 2-bit indices; mode 5 always uses
  // the secondary set for alpha.
  const bool swapSets = selection == 1;
  const int colourBits = swapSets ? mode.secondaryIndexBits : mode.indexBits;
  const int alphaBits = mode.secondaryIndexBits && !swapSets ? mode.secondaryIndexBits : mode.indexBits;
  for (int i = 0; i < 16; ++i) {
    const int* e0 = endpoint[2 * Subset(mode, partition, i)];
    const int* e1 = e0 + 4;
    const int colourIndex = swapSets ? secondary[i] : primary[i];
    const int alphaIndex = mode.secondaryIndexBits && !swapSets ? secondary[i] : primary[i];
    int texel[4];
    for (int channel = 0; channel < 3; ++channel) {
      texel[channel] = Interpolate(e0[channel], e1[channel], Weights(colourBits)[colourIndex]);
    }
    texel[3] = Interpolate(e0[3], e1[3], Weights(alphaBits)[alphaIndex]);
    // The encoder kept one colour channel in the alpha slot for its own indices.
    if (rotation > 0) std::swap(texel[3], texel[rotation - 1]);
    for (int channel = 0; channel < 4; ++channel) texels[4 * i + channel] = static_cast<std::uint8_t>(texel[channel]);
  }
}

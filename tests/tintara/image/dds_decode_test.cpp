#include "tintara/image/dds_decode.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cmath>
#include <cstring>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/block_decode.h"
#include "tintara/image/isolated_decode.h"

namespace {

using image_fixtures::Dx10Dds;
using image_fixtures::FourCcDds;
using image_fixtures::MaskedDds;
using image_fixtures::Pattern;
using image_fixtures::RandomBytes;

using BlockDecoder = void (*)(const std::uint8_t*, std::uint8_t*);

std::size_t BlocksOf(int width, int height) { return static_cast<std::size_t>((width + 3) / 4) * ((height + 3) / 4); }

struct BlockCase {
  const char* what;
  const char* fourCc;   // legacy header, or
  std::uint32_t dxgi;   // the extended one
  BlockDecoder decode;
  std::size_t blockBytes;
};

const BlockCase BLOCK_CASES[] = {
    {"DXT1", "DXT1", 0, DecodeBc1Block, 8},   {"DXT3", "DXT3", 0, DecodeBc2Block, 16},
    {"DXT5", "DXT5", 0, DecodeBc3Block, 16},  {"ATI1", "ATI1", 0, DecodeBc4Block, 8},
    {"BC4U", "BC4U", 0, DecodeBc4Block, 8},   {"ATI2", "ATI2", 0, DecodeBc5Block, 16},
    {"BC5U", "BC5U", 0, DecodeBc5Block, 16},  {"BC1 typeless", nullptr, 70, DecodeBc1Block, 8},
    {"BC1", nullptr, 71, DecodeBc1Block, 8},  {"BC1 sRGB", nullptr, 72, DecodeBc1Block, 8},
    {"BC2", nullptr, 74, DecodeBc2Block, 16}, {"BC3", nullptr, 77, DecodeBc3Block, 16},
    {"BC3 sRGB", nullptr, 78, DecodeBc3Block, 16}, {"BC4 typeless", nullptr, 79, DecodeBc4Block, 8},
    {"BC4", nullptr, 80, DecodeBc4Block, 8},  {"BC5 typeless", nullptr, 82, DecodeBc5Block, 16},
    {"BC5", nullptr, 83, DecodeBc5Block, 16}, {"BC7 typeless", nullptr, 97, DecodeBc7Block, 16},
    {"BC7", nullptr, 98, DecodeBc7Block, 16}, {"BC7 sRGB", nullptr, 99, DecodeBc7Block, 16},
};

std::vector<std::uint8_t> BlockFile(const BlockCase& c, int width, int height, const std::vector<std::uint8_t>& data) {
  return c.fourCc ? FourCcDds(width, height, c.fourCc, data) : Dx10Dds(width, height, c.dxgi, data);
}

// Blocks are stored row by row; the texels of edge blocks past the image are dropped. A small
// image and one large enough to be decoded on several threads.
TEST(DdsDecode, BlockFormatsPlaceEveryBlockWhereTheFileHasIt) {
  for (const auto& [width, height] : {std::pair{10, 7}, std::pair{301, 262}}) {
    for (const BlockCase& c : BLOCK_CASES) {
      const std::vector<std::uint8_t> data = RandomBytes(BlocksOf(width, height) * c.blockBytes, 3);
      PixelBuffer decoded;
      std::string failure;
      ASSERT_TRUE(DecodeDds(BlockFile(c, width, height, data), decoded, failure)) << c.what << ": " << failure;
      ASSERT_EQ(decoded.width, width) << c.what;
      ASSERT_EQ(decoded.height, height) << c.what;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          std::uint8_t texels[64];
          c.decode(data.data() + ((y / 4) * ((width + 3) / 4) + x / 4) * c.blockBytes, texels);
          ASSERT_EQ(std::memcmp(decoded.At(x, y), texels + 4 * ((x % 4) + 4 * (y % 4)), 4), 0)
              << c.what << " at " << x << "," << y;
        }
      }
    }
  }
}

// An independent encoder's BC1 and BC3 files come back close to what it was given.
TEST(DdsDecode, SquishCompressedFilesComeBackClose) {
  for (int flags : {squish::kDxt1, squish::kDxt3, squish::kDxt5}) {
    // BC1's alpha is on or off: its picture is an opaque one.
    const PixelBuffer original = flags == squish::kDxt1 ? ToRgba(Pattern(24, 20, 3, 5)) : Pattern(24, 20, 4, 5);
    std::vector<std::uint8_t> data(squish::GetStorageRequirements(24, 20, flags));
    squish::CompressImage(original.data.data(), 24, 20, data.data(), flags | squish::kColourClusterFit);
    const char* fourCc = flags == squish::kDxt1 ? "DXT1" : flags == squish::kDxt3 ? "DXT3" : "DXT5";
    PixelBuffer decoded;
    std::string failure;
    ASSERT_TRUE(DecodeDds(FourCcDds(24, 20, fourCc, data), decoded, failure)) << fourCc;
    EXPECT_GT(image_fixtures::Psnr(decoded, original), 28) << fourCc;
  }
}

// Files of an independent encoder (the NVIDIA Texture Tools' nvcompress, writing the legacy
// FourCCs DXT1, DXT3, DXT5, ATI1 and ATI2) against its own decoder. The block formats leave the
// rounding of in-between colours open: one level apart. Its decoder leaves BC5's blue 0 where we
// rebuild the normal's Z from red and green.
TEST(DdsDecode, AnIndependentEncodersFilesMatchItsDecoder) {
#if !defined(NVCOMPRESS) || !defined(NVDECOMPRESS)
  GTEST_SKIP() << "nvcompress and nvdecompress (libnvtt-bin) not found when configured";
#else
  test_support::TempFolder folder;
  folder.WriteBytes("in.tga", image_fixtures::EncodeTga(Pattern(64, 48, 4, 6), false));
  struct Case {
    const char* option;
    const char* fourCc;
    int tolerance;
    bool rebuiltZ;
  };
  const Case cases[] = {
      {"-bc1", "DXT1", 1, false}, {"-bc2", "DXT3", 1, false}, {"-bc3", "DXT5", 1, false},
      {"-bc4", "ATI1", 1, false}, {"-bc5", "ATI2", 1, true},
  };
  for (const Case& c : cases) {
    const std::string dds = folder.At(std::string("out") + c.option + ".dds");
    const std::string tga = folder.At(std::string("out") + c.option + ".tga");
    ASSERT_EQ(image_fixtures::RunProgram({NVCOMPRESS, c.option, "-nomips", "-nocuda", folder.At("in.tga"), dds}), 0);
    ASSERT_EQ(image_fixtures::RunProgram({NVDECOMPRESS, dds}), 0);
    const std::vector<std::uint8_t> file = folder.ReadBytes(std::string("out") + c.option + ".dds");
    ASSERT_EQ(std::string(file.begin() + 84, file.begin() + 88), c.fourCc);
    PixelBuffer ours, theirs;
    ASSERT_TRUE(DecodeIsolated(dds, ours)) << c.option;
    ASSERT_TRUE(DecodeIsolated(tga, theirs)) << c.option;
    ASSERT_EQ(ours.width, theirs.width);
    ASSERT_EQ(ours.height, theirs.height);
    EXPECT_LE(image_fixtures::MaxDifference(ours, theirs, c.rebuiltZ ? 2 : 4), c.tolerance) << c.option;
    if (!c.rebuiltZ) continue;
    for (std::size_t i = 0; i < ours.PixelCount(); ++i) {
      const std::uint8_t* p = ours.data.data() + 4 * i;
      const double x = p[0] / 127.5 - 1, y = p[1] / 127.5 - 1;
      ASSERT_EQ(p[2], std::lround((std::sqrt(std::max(0.0, 1 - x * x - y * y)) + 1) * 127.5)) << "pixel " << i;
    }
  }
#endif
}

// BC7 blocks of every mode, with random fields, against Python's imaging library's decoder
// (bit-exact by the format; the reserved mode, which decoders differ on, is left out).
TEST(DdsDecode, Bc7MatchesAnIndependentDecoderOnEveryMode) {
#if !defined(PYTHON_WITH_PIL)
  GTEST_SKIP() << "Python's imaging library (python3-pil) not found when configured";
#else
  test_support::TempFolder folder;
  const int width = 128, height = 128;
  std::vector<std::uint8_t> blocks = RandomBytes(BlocksOf(width, height) * 16, 12);
  for (std::size_t i = 0; i < blocks.size() / 16; ++i) {
    const int mode = static_cast<int>(i % 8);
    blocks[16 * i] = static_cast<std::uint8_t>(((blocks[16 * i] << 1) | 1) << mode);
  }
  const std::vector<std::uint8_t> file = Dx10Dds(width, height, 98, blocks);
  folder.WriteBytes("bc7.dds", file);
  ASSERT_EQ(image_fixtures::RunProgram({PYTHON_WITH_PIL, "-c",
                                        "import sys\nfrom PIL import Image\nImage.open(sys.argv[1]).save(sys.argv[2])",
                                        folder.At("bc7.dds"), folder.At("bc7.png")}),
            0);
  PixelBuffer ours, theirs;
  std::string failure;
  ASSERT_TRUE(DecodeDds(file, ours, failure)) << failure;
  ASSERT_TRUE(DecodeIsolated(folder.At("bc7.png"), theirs));
  ASSERT_EQ(theirs.width, width);
  ASSERT_EQ(theirs.height, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(std::memcmp(ours.At(x, y), theirs.At(x, y), 4), 0)
          << "at " << x << "," << y << ", mode " << __builtin_ctz(blocks[16 * ((y / 4) * (width / 4) + x / 4)]);
    }
  }
#endif
}

struct MaskedCase {
  const char* what;
  std::uint32_t dxgi;   // 0: a legacy header with these flags
  std::uint32_t flags;
  int bytes;
  std::uint32_t masks[4];
  bool luminance;
};

// The value of each channel is stored at its mask's width; reading it back is v * 255 / max.
TEST(DdsDecode, PackedFormatsMatchTheirMasks) {
  constexpr std::uint32_t RGB = 0x40, ALPHA = 0x1, LUMINANCE = 0x20000;
  const MaskedCase cases[] = {
      {"R8G8B8A8", 28, 0, 4, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, false},
      {"R8G8B8A8 sRGB", 29, 0, 4, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, false},
      {"B8G8R8A8", 87, 0, 4, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, false},
      {"B8G8R8X8", 88, 0, 4, {0xFF0000, 0xFF00, 0xFF, 0}, false},
      {"B5G6R5", 85, 0, 2, {0xF800, 0x07E0, 0x001F, 0}, false},
      {"B5G5R5A1", 86, 0, 2, {0x7C00, 0x03E0, 0x001F, 0x8000}, false},
      {"B4G4R4A4", 115, 0, 2, {0x0F00, 0x00F0, 0x000F, 0xF000}, false},
      {"A8R8G8B8", 0, RGB | ALPHA, 4, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, false},
      {"X8R8G8B8", 0, RGB, 4, {0xFF0000, 0xFF00, 0xFF, 0}, false},
      {"R8G8B8", 0, RGB, 3, {0xFF0000, 0xFF00, 0xFF, 0}, false},
      {"R5G6B5", 0, RGB, 2, {0xF800, 0x07E0, 0x001F, 0}, false},
      {"A1R5G5B5", 0, RGB | ALPHA, 2, {0x7C00, 0x03E0, 0x001F, 0x8000}, false},
      {"X1R5G5B5", 0, RGB, 2, {0x7C00, 0x03E0, 0x001F, 0}, false},
      {"A4R4G4B4", 0, RGB | ALPHA, 2, {0x0F00, 0x00F0, 0x000F, 0xF000}, false},
      {"L8", 0, LUMINANCE, 1, {0xFF, 0, 0, 0}, true},
      {"A8L8", 0, LUMINANCE | ALPHA, 2, {0xFF, 0, 0, 0xFF00}, true},
  };
  // A small image, and one large enough to be decoded on several threads.
  for (const auto& [width, height] : {std::pair{7, 5}, std::pair{300, 230}}) {
    const PixelBuffer original = Pattern(width, height, 4, 9);
    for (const MaskedCase& c : cases) {
      std::vector<std::uint8_t> data;
      PixelBuffer expected = MakePixelBuffer(width, height, 4);
      for (std::size_t i = 0; i < original.PixelCount(); ++i) {
        // Bits outside every mask are set: they must not count.
        std::uint32_t pixel = ~(c.masks[0] | c.masks[1] | c.masks[2] | c.masks[3]);
        std::uint8_t* want = expected.data.data() + 4 * i;
        for (int k = 0; k < 4; ++k) {
          const std::uint32_t mask = c.masks[k];
          if (mask == 0) {
            want[k] = k == 3 ? 255 : want[0];
            continue;
          }
          const int shift = __builtin_ctz(mask);
          const double max = mask >> shift;
          const auto stored = static_cast<std::uint32_t>(std::lround(original.data[4 * i + k] * max / 255));
          pixel |= stored << shift;
          want[k] = static_cast<std::uint8_t>(std::lround(stored * 255 / max));
        }
        for (int b = 0; b < c.bytes; ++b) data.push_back(static_cast<std::uint8_t>(pixel >> (8 * b)));
      }
      const std::vector<std::uint8_t> file = c.dxgi ? Dx10Dds(width, height, c.dxgi, data)
                                                    : MaskedDds(width, height, c.flags, 8u * c.bytes, c.masks, data);
      PixelBuffer decoded;
      std::string failure;
      ASSERT_TRUE(DecodeDds(file, decoded, failure)) << c.what << ": " << failure;
      EXPECT_EQ(image_fixtures::MaxDifference(decoded, expected), 0) << c.what << " " << width;
    }
  }
}

std::vector<std::uint8_t> WithWord(std::vector<std::uint8_t> file, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

// Formats nobody writes for the game's textures: each is refused with its name.
TEST(DdsDecode, FormatsNotReadAreRefusedByName) {
  const std::vector<std::uint8_t> blocks(16 * 16, 0x55);
  const std::uint32_t grey[4] = {0xFF, 0, 0, 0};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* named;
  };
  const Case cases[] = {
      {"DXT2", FourCcDds(16, 16, "DXT2", blocks), "DXT2"},
      {"DXT4", FourCcDds(16, 16, "DXT4", blocks), "DXT4"},
      {"BC4S", FourCcDds(16, 16, "BC4S", blocks), "BC4S"},
      {"BC5S", FourCcDds(16, 16, "BC5S", blocks), "BC5S"},
      {"unknown FourCC", FourCcDds(16, 16, "RXGB", blocks), "RXGB"},
      {"D3D format code", FourCcDds(16, 16, "\x71\0\0\0", blocks), "113"},
      {"BC4 signed", Dx10Dds(16, 16, 81, blocks), "BC4 signed"},
      {"BC5 signed", Dx10Dds(16, 16, 84, blocks), "BC5 signed"},
      {"BC6H", Dx10Dds(16, 16, 95, blocks), "BC6H"},
      {"R8G8B8A8 signed", Dx10Dds(16, 16, 31, blocks), "R8G8B8A8"},
      {"float", Dx10Dds(16, 16, 10, blocks), "DXGI format 10"},
      {"alpha only", MaskedDds(16, 16, 0x2, 8, grey, blocks), "uncompressed"},
      {"YUV", MaskedDds(16, 16, 0x200, 16, grey, blocks), "uncompressed"},
      {"cube map", WithWord(FourCcDds(16, 16, "DXT5", blocks), 112, 0xFE00), "cube map"},
      {"volume", WithWord(FourCcDds(16, 16, "DXT5", blocks), 112, 0x200000), "volume"},
      {"extended cube map", WithWord(Dx10Dds(16, 16, 98, blocks), 136, 0x4), "cube map"},
      {"extended volume", WithWord(Dx10Dds(16, 16, 98, blocks), 132, 4), "volume"},
  };
  for (const Case& c : cases) {
    PixelBuffer decoded;
    std::string failure;
    EXPECT_FALSE(DecodeDds(c.file, decoded, failure)) << c.what;
    EXPECT_NE(failure.find(c.named), std::string::npos) << c.what << ": " << failure;
    EXPECT_TRUE(decoded.data.empty()) << c.what;
  }
}

// No made-up pixels: a top level that does not fit the file, or a size past the limit, is refused.
TEST(DdsDecode, FilesThatDoNotHoldTheirTopLevelAreRefused) {
  const std::uint32_t rgb565[4] = {0xF800, 0x07E0, 0x001F, 0};
  for (const BlockCase& c : BLOCK_CASES) {
    const std::vector<std::uint8_t> whole = BlockFile(c, 13, 9, RandomBytes(BlocksOf(13, 9) * c.blockBytes, 1));
    const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 1);
    PixelBuffer decoded;
    std::string failure;
    EXPECT_FALSE(DecodeDds(cut, decoded, failure)) << c.what;
    EXPECT_NE(failure.find("cut short"), std::string::npos) << c.what << ": " << failure;
  }
  const std::vector<std::uint8_t> packed = MaskedDds(5, 5, 0x40, 16, rgb565, RandomBytes(49, 2));
  const std::vector<std::uint8_t> extendedCut = Dx10Dds(4, 4, 98, {});
  const std::vector<std::uint8_t> headerCut(extendedCut.begin(), extendedCut.begin() + 140);
  const std::vector<std::uint8_t> huge = Dx10Dds(32768, 4, 98, RandomBytes(16 * 8192, 4));
  const std::vector<std::uint8_t> empty = Dx10Dds(0, 4, 98, RandomBytes(16, 4));
  const std::vector<std::uint8_t> notDds(200, 'D');
  for (const auto* file : {&packed, &extendedCut, &headerCut, &huge, &empty, &notDds}) {
    PixelBuffer decoded;
    std::string failure;
    EXPECT_FALSE(DecodeDds(*file, decoded, failure));
    EXPECT_FALSE(failure.empty());
  }
}

TEST(DdsDecode, FilesGoThroughTheDecoderProgramAndRefusalsSayWhy) {
  test_support::TempFolder folder;
  const std::vector<std::uint8_t> bc7 = Dx10Dds(8, 12, 98, RandomBytes(6 * 16, 8));
  folder.WriteBytes("bc7.dds", bc7);
  PixelBuffer inProcess;
  std::string failure;
  ASSERT_TRUE(DecodeDds(bc7, inProcess, failure));
  PixelBuffer decoded;
  ASSERT_TRUE(DecodeIsolated(folder.At("bc7.dds"), decoded, failure)) << failure;
  EXPECT_EQ(decoded.data, inProcess.data);
  EXPECT_TRUE(failure.empty());

  folder.WriteBytes("hdr.dds", Dx10Dds(8, 8, 95, RandomBytes(4 * 16, 8)));
  EXPECT_FALSE(DecodeIsolated(folder.At("hdr.dds"), decoded, failure));
  EXPECT_NE(failure.find("BC6H"), std::string::npos) << failure;
}

}  // namespace

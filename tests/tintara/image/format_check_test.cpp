#include "tintara/image/format_check.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/dds_writer.h"

namespace {

// A DDS header with the given pixel format flags, FourCC and bit count.
std::vector<std::uint8_t> DdsHeader(std::uint32_t flags, const char* fourCc, std::uint32_t bits) {
  std::vector<std::uint8_t> bytes = EncodeDds(image_fixtures::Pattern(4, 4, 4), DdsEncoding::Uncompressed);
  auto put = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  put(80, flags);
  std::memcpy(bytes.data() + 84, fourCc, 4);
  put(88, bits);
  return bytes;
}

// A PNG file's chunk layout: the signature, then length, type, data and checksum per chunk (the
// checksums are not looked at by the route). A chunk claiming more than 64 KiB gets no data: the
// claim alone is what runs past the end. The header chunk says width x height.
std::vector<std::uint8_t> PngChunks(const std::vector<std::pair<const char*, std::uint32_t>>& chunks,
                                    std::uint32_t width = 4, std::uint32_t height = 4) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const auto& [type, length] : chunks) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(length >> shift));
    bytes.insert(bytes.end(), type, type + 4);
    if (length <= 0x10000) bytes.insert(bytes.end(), length + 4, 0x11);
  }
  if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
  }
  return bytes;
}

// A Photoshop file whose header claims the given channel count, bits per channel and colour mode
// (1 grey, 3 RGB, 4 CMYK), its uncompressed merged image long enough for any of them.
std::vector<std::uint8_t> PsdHeader(std::uint8_t channels, std::uint8_t depth, std::uint8_t mode) {
  std::vector<std::uint8_t> bytes = image_fixtures::EncodePsd(image_fixtures::Pattern(4, 4, 4), false);
  bytes.resize(bytes.size() + 256);
  bytes[13] = channels;
  bytes[23] = depth;
  bytes[25] = mode;
  return bytes;
}

std::vector<std::uint8_t> CutShort(std::vector<std::uint8_t> bytes, std::size_t missing) {
  bytes.resize(bytes.size() - missing);
  return bytes;
}

TEST(DecodeRoutes, FollowTheFileHeaders) {
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
    DecodeRoute route;
  };
  std::vector<std::uint8_t> tga16(18 + 32, 0), tga32(18 + 64, 0), tgaPalette16(18 + 16 + 16, 0);
  tga16[2] = 2, tga16[12] = 4, tga16[14] = 4, tga16[16] = 16;
  tga32[2] = 2, tga32[12] = 4, tga32[14] = 4, tga32[16] = 32;
  tgaPalette16[1] = 1, tgaPalette16[2] = 1, tgaPalette16[5] = 8, tgaPalette16[7] = 16, tgaPalette16[16] = 8;
  // Eight 24-bit palette entries and 4 x 4 one-byte indices; an identification field of 3 bytes.
  std::vector<std::uint8_t> tgaPalette8(18 + 3 + 24 + 16, 0), tgaRunLength(18 + 8, 0);
  tgaPalette8[0] = 3, tgaPalette8[1] = 1, tgaPalette8[2] = 1, tgaPalette8[5] = 8, tgaPalette8[7] = 24;
  tgaPalette8[12] = 4, tgaPalette8[14] = 4, tgaPalette8[16] = 8;
  // Compressed: one run of all 16 pixels.
  tgaRunLength[2] = 10, tgaRunLength[12] = 4, tgaRunLength[14] = 4, tgaRunLength[16] = 32, tgaRunLength[18] = 0x8F;
  const Case cases[] = {
      // Every DDS file goes to our decoder, which checks it first.
      {"dxt2.dds", DdsHeader(0x4, "DXT2", 0), DecodeRoute::Dds},
      {"dx10.dds", DdsHeader(0x4, "DX10", 0), DecodeRoute::Dds},
      {"r5g6b5.DDS", DdsHeader(0x40, "\0\0\0\0", 16), DecodeRoute::Dds},
      {"short.dds", {'D', 'D', 'S', ' '}, DecodeRoute::Dds},
      {"dxt2-named.png", DdsHeader(0x4, "DXT2", 0), DecodeRoute::Library},
      {"sixteen.tga", tga16, DecodeRoute::Tga},
      {"palette16.tga", tgaPalette16, DecodeRoute::Refused},
      {"thirtytwo.tga", tga32, DecodeRoute::Tga},
      {"whole.png", PngChunks({{"IHDR", 13}, {"IDAT", 40}, {"IEND", 0}}), DecodeRoute::Library},
      {"whole-upper.PNG", PngChunks({{"IHDR", 13}, {"IDAT", 40}, {"IEND", 0}}), DecodeRoute::Library},
      {"largest.png", PngChunks({{"IHDR", 13}, {"IDAT", 40}, {"IEND", 0}}, 16384, 16384), DecodeRoute::Library},
      {"too-wide.png", PngChunks({{"IHDR", 13}, {"IDAT", 40}, {"IEND", 0}}, 16385, 4), DecodeRoute::Refused},
      {"no-height.png", PngChunks({{"IHDR", 13}, {"IDAT", 40}, {"IEND", 0}}, 4, 0), DecodeRoute::Refused},
      {"no-end.png", PngChunks({{"IHDR", 13}, {"IDAT", 40}}), DecodeRoute::Refused},
      {"cut-in-data.png", CutShort(PngChunks({{"IHDR", 13}, {"IDAT", 40}, {"IEND", 0}}), 30), DecodeRoute::Refused},
      {"cut-in-end.png", CutShort(PngChunks({{"IHDR", 13}, {"IEND", 0}}), 1), DecodeRoute::Refused},
      {"huge-length.png", PngChunks({{"IHDR", 0xFFFFFFF0u}}), DecodeRoute::Refused},
      {"not-png.png", std::vector<std::uint8_t>(40, 0x5A), DecodeRoute::Library},
      {"cut-short.tga", CutShort(tga32, 1), DecodeRoute::Refused},
      {"cut-short-sixteen.tga", CutShort(tga16, 1), DecodeRoute::Refused},
      {"cut-short-palette.tga", CutShort(tgaPalette8, 20), DecodeRoute::Refused},
      {"palette8.tga", tgaPalette8, DecodeRoute::Tga},
      {"run-length.tga", tgaRunLength, DecodeRoute::Tga},
      {"merged.PSD", image_fixtures::EncodePsd(image_fixtures::Pattern(4, 4, 4), true), DecodeRoute::Photoshop},
      {"rgb8.psd", PsdHeader(3, 8, 3), DecodeRoute::Photoshop},
      {"rgb16.psd", PsdHeader(3, 16, 3), DecodeRoute::Photoshop},
      {"grey16.psd", PsdHeader(1, 16, 1), DecodeRoute::Photoshop},
      {"cmyk8.psd", PsdHeader(4, 8, 4), DecodeRoute::Photoshop},
      {"rgba16.psd", PsdHeader(4, 16, 3), DecodeRoute::Refused},
      {"rgb-extra-channel.psd", PsdHeader(5, 8, 3), DecodeRoute::Refused},
      {"grey-alpha.psd", PsdHeader(2, 8, 1), DecodeRoute::Refused},
      {"cmyk-alpha.psd", PsdHeader(5, 8, 4), DecodeRoute::Refused},
      {"short.psd", {'8', 'B', 'P', 'S', 0, 1}, DecodeRoute::Refused},
      {"notes.txt", {'h', 'i'}, DecodeRoute::Library},
  };
  for (const Case& c : cases) {
    std::string failure;
    EXPECT_EQ(ChooseDecodeRoute("folder.d/" + std::string(c.file), c.bytes, failure), c.route) << c.file;
    EXPECT_EQ(failure.empty(), c.route != DecodeRoute::Refused) << c.file << ": " << failure;
  }
}

}  // namespace

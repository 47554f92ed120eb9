#include "tintara/image/format_check.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tintara/image/byte_order.h"

namespace {

bool HasExtension(const std::string& path, const char* extension) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  return strcasecmp(path.c_str() + dot + 1, extension) == 0;
}

std::size_t ReadHeader(const std::string& path, std::uint8_t* header, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  const std::size_t read = std::fread(header, 1, size, file);
  std::fclose(file);
  return read;
}

DecodeRoute CheckDds(const std::string& path) {
  std::uint8_t header[128] = {};
  if (ReadHeader(path, header, sizeof header) < sizeof header || std::memcmp(header, "DDS ", 4) != 0) {
    return DecodeRoute::Library;
  }
  constexpr std::uint32_t DDPF_FOURCC = 0x4;
  const std::uint32_t flags = ReadLittleEndian32(header + 80);
  if (flags & DDPF_FOURCC) {
    const char* fourCc = reinterpret_cast<const char*>(header + 84);
    if (std::memcmp(fourCc, "DX10", 4) == 0) return DecodeRoute::ExtendedDds;
    const bool premultiplied = std::memcmp(fourCc, "DXT2", 4) == 0 || std::memcmp(fourCc, "DXT4", 4) == 0;
    return premultiplied ? DecodeRoute::Refused : DecodeRoute::Library;
  }
  return ReadLittleEndian32(header + 88) == 16 ? DecodeRoute::Refused : DecodeRoute::Library;
}

long FileSize(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return -1;
  const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
  std::fclose(file);
  return size;
}

DecodeRoute CheckTga(const std::string& path) {
  std::uint8_t header[18] = {};
  if (ReadHeader(path, header, sizeof header) < sizeof header) return DecodeRoute::Library;
  const int colourMapType = header[1];
  const int imageType = header[2];
  const int colourMapDepth = header[7];
  const int pixelDepth = header[16];
  const bool sixteenBit = pixelDepth == 15 || pixelDepth == 16;
  const bool sixteenBitPalette = colourMapType == 1 && (colourMapDepth == 15 || colourMapDepth == 16);
  if (sixteenBit || sixteenBitPalette) return DecodeRoute::Refused;
  // The library fills the missing rows of a cut-short uncompressed file with black.
  const bool uncompressed = imageType >= 1 && imageType <= 3;
  if (!uncompressed) return DecodeRoute::Library;
  const long long colourMap =
      colourMapType == 1 ? static_cast<long long>(header[5] | (header[6] << 8)) * ((colourMapDepth + 7) / 8) : 0;
  const long long pixels = static_cast<long long>(header[12] | (header[13] << 8)) * (header[14] | (header[15] << 8));
  const long long needed = 18 + header[0] + colourMap + pixels * ((pixelDepth + 7) / 8);
  return FileSize(path) < needed ? DecodeRoute::Refused : DecodeRoute::Library;
}

// The library reads a cut-short PNG for ever (its reader ignores the end of the file), so a
// file whose chunks do not reach a whole IEND chunk is refused.
DecodeRoute CheckPng(const std::string& path) {
  static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return DecodeRoute::Library;
  std::uint8_t bytes[8] = {};
  if (std::fread(bytes, 1, 8, file) < 8 || std::memcmp(bytes, SIGNATURE, 8) != 0) {
    std::fclose(file);
    return DecodeRoute::Library;
  }
  const long size = FileSize(path);
  long long at = 8;
  bool whole = false;
  while (at + 12 <= size && std::fseek(file, static_cast<long>(at), SEEK_SET) == 0 &&
         std::fread(bytes, 1, 8, file) == 8) {
    const long long end = at + 12 + ReadBigEndian(bytes, 4);
    if (end > size) break;
    if (std::memcmp(bytes + 4, "IEND", 4) == 0) {
      whole = true;
      break;
    }
    at = end;
  }
  std::fclose(file);
  return whole ? DecodeRoute::Library : DecodeRoute::Refused;
}

// The library reads only the colour channels of a merged image right: a 16-bit RGB image with
// alpha comes back fully transparent, a grey or CMYK one with alpha, or RGB with a further
// channel, with its alpha dropped or made up. The colour alone is what grey, RGB and CMYK
// files without extra channels hold, and those it reads well.
DecodeRoute CheckPsd(const std::string& path) {
  constexpr std::uint32_t MODE_GREY = 1, MODE_RGB = 3, MODE_CMYK = 4;
  std::uint8_t header[26] = {};
  if (ReadHeader(path, header, sizeof header) < sizeof header || std::memcmp(header, "8BPS", 4) != 0) {
    return DecodeRoute::Photoshop;
  }
  const std::uint32_t channels = ReadBigEndian(header + 12, 2);
  const std::uint32_t depth = ReadBigEndian(header + 22, 2);
  const std::uint32_t mode = ReadBigEndian(header + 24, 2);
  const bool wrongAlpha = (mode == MODE_GREY && channels > 1) || (mode == MODE_CMYK && channels > 4) ||
                          (mode == MODE_RGB && (channels > 4 || (channels == 4 && depth != 8)));
  return wrongAlpha ? DecodeRoute::Refused : DecodeRoute::Photoshop;
}

}  // namespace

DecodeRoute ChooseDecodeRoute(const std::string& posixPath) {
  if (HasExtension(posixPath, "dds")) return CheckDds(posixPath);
  if (HasExtension(posixPath, "tga")) return CheckTga(posixPath);
  if (HasExtension(posixPath, "psd")) return CheckPsd(posixPath);
  if (HasExtension(posixPath, "png")) return CheckPng(posixPath);
  return DecodeRoute::Library;
}

#include "tintara/image/format_check.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tintara/image/little_endian.h"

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

DecodeRoute CheckTga(const std::string& path) {
  std::uint8_t header[18] = {};
  if (ReadHeader(path, header, sizeof header) < sizeof header) return DecodeRoute::Library;
  const int colourMapType = header[1];
  const int colourMapDepth = header[7];
  const int pixelDepth = header[16];
  const bool sixteenBit = pixelDepth == 15 || pixelDepth == 16;
  const bool sixteenBitPalette = colourMapType == 1 && (colourMapDepth == 15 || colourMapDepth == 16);
  return sixteenBit || sixteenBitPalette ? DecodeRoute::Refused : DecodeRoute::Library;
}

}  // namespace

DecodeRoute ChooseDecodeRoute(const std::string& posixPath) {
  if (HasExtension(posixPath, "dds")) return CheckDds(posixPath);
  if (HasExtension(posixPath, "tga")) return CheckTga(posixPath);
  if (HasExtension(posixPath, "psd")) return DecodeRoute::Photoshop;
  return DecodeRoute::Library;
}

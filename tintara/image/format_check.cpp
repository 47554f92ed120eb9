#include "tintara/image/format_check.h"

#include <strings.h>

#include <cstring>

#include "tintara/image/byte_order.h"
#include "tintara/image/decoded_stream.h"
#include "tintara/image/psd_check.h"
#include "tintara/image/tga_file.h"

namespace {

bool HasExtension(const std::string& path, const char* extension) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  return strcasecmp(path.c_str() + dot + 1, extension) == 0;
}

DecodeRoute CheckTgaRoute(const std::vector<std::uint8_t>& bytes, std::string& failure) {
  return CheckTga(bytes, failure) == TgaCheck::Ours ? DecodeRoute::Tga : DecodeRoute::Refused;
}

// The library reads a cut-short PNG for ever (its reader ignores the end of the file), so a
// file whose chunks do not reach a whole IEND chunk is refused; so is one whose header claims a
// size past the limit, before the library takes memory for it.
bool IsPng(const std::vector<std::uint8_t>& bytes) {
  static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), SIGNATURE, 8) == 0;
}

bool HasPngHeader(const std::vector<std::uint8_t>& bytes) {
  return IsPng(bytes) && bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0;
}

DecodeRoute CheckPng(const std::vector<std::uint8_t>& bytes, std::string& failure) {
  if (!IsPng(bytes)) return DecodeRoute::Library;
  if (HasPngHeader(bytes)) {
    const std::uint32_t width = ReadBigEndian(bytes.data() + 16, 4), height = ReadBigEndian(bytes.data() + 20, 4);
    if (width == 0 || height == 0 || width > MAX_DECODED_EDGE || height > MAX_DECODED_EDGE) {
      failure = "the PNG file claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels (at most " +
                std::to_string(MAX_DECODED_EDGE) + " a side are read)";
      return DecodeRoute::Refused;
    }
  }
  std::size_t at = 8;
  while (bytes.size() - at >= 12) {
    const std::uint64_t length = ReadBigEndian(bytes.data() + at, 4);
    if (bytes.size() - at - 12 < length) break;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return DecodeRoute::Library;
    at += 12 + length;
  }
  failure = "the PNG file is cut short (it does not end with a whole IEND chunk)";
  return DecodeRoute::Refused;
}

// The library reads only the colour channels of a merged image right: a 16-bit RGB image with
// alpha comes back fully transparent, a grey or CMYK one with alpha, or RGB with a further
// channel, with its alpha dropped or made up. The colour alone is what grey, RGB and CMYK
// files without extra channels hold, and those it reads well.
DecodeRoute CheckPsd(const std::vector<std::uint8_t>& bytes, std::string& failure) {
  if (!CheckPsdContainer(bytes, failure)) return DecodeRoute::Refused;
  constexpr std::uint32_t MODE_GREY = 1, MODE_RGB = 3, MODE_CMYK = 4;
  const std::uint32_t channels = ReadBigEndian(bytes.data() + 12, 2);
  const std::uint32_t depth = ReadBigEndian(bytes.data() + 22, 2);
  const std::uint32_t mode = ReadBigEndian(bytes.data() + 24, 2);
  const bool wrongAlpha = (mode == MODE_GREY && channels > 1) || (mode == MODE_CMYK && channels > 4) ||
                          (mode == MODE_RGB && (channels > 4 || (channels == 4 && depth != 8)));
  if (!wrongAlpha) return DecodeRoute::Photoshop;
  failure = "Photoshop files in colour mode " + std::to_string(mode) + " with " + std::to_string(channels) +
            " channels of " + std::to_string(depth) + " bits are not supported (their alpha would be lost)";
  return DecodeRoute::Refused;
}

}  // namespace

DecodeRoute ChooseDecodeRoute(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& failure) {
  if (HasExtension(path, "dds")) return DecodeRoute::Dds;
  if (HasExtension(path, "tga")) return CheckTgaRoute(bytes, failure);
  if (HasExtension(path, "psd")) return CheckPsd(bytes, failure);
  if (HasExtension(path, "png")) return CheckPng(bytes, failure);
  return DecodeRoute::Library;
}

bool HeaderImageSize(const std::string& path, const std::vector<std::uint8_t>& bytes, std::uint32_t& width,
                     std::uint32_t& height) {
  constexpr std::size_t TGA_HEADER = 18, PSD_HEADER = 26;
  if (HasExtension(path, "png") && HasPngHeader(bytes)) {
    width = ReadBigEndian(bytes.data() + 16, 4);
    height = ReadBigEndian(bytes.data() + 20, 4);
  } else if (HasExtension(path, "tga") && bytes.size() >= TGA_HEADER) {
    width = bytes[12] | (bytes[13] << 8);
    height = bytes[14] | (bytes[15] << 8);
  } else if (HasExtension(path, "psd") && bytes.size() >= PSD_HEADER && std::memcmp(bytes.data(), "8BPS", 4) == 0) {
    height = ReadBigEndian(bytes.data() + 14, 4);
    width = ReadBigEndian(bytes.data() + 18, 4);
  } else {
    return false;
  }
  return true;
}

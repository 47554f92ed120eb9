#include "tintara/image/tga_file.h"

#include "tintara/image/channel_scale.h"
#include "tintara/image/decoded_stream.h"

namespace {

constexpr std::size_t HEADER_SIZE = 18;
constexpr int TYPE_MAPPED = 1, TYPE_TRUE_COLOUR = 2, TYPE_GREY = 3, RUN_LENGTH = 8;

int Read16(const std::uint8_t* bytes) { return bytes[0] | (bytes[1] << 8); }

struct TgaHeader {
  int imageType = 0;
  bool runLength = false;
  int pixelBits = 0;
  int width = 0;
  int height = 0;
  int alphaBits = 0;
  bool topDown = false;
  bool rightToLeft = false;
  int mapLength = 0;
  std::size_t dataOffset = 0;
};

std::string TooShort() { return "the TGA file is cut short"; }

// The header, with the kinds the image library reads or we decode; false with the reason otherwise.
bool ReadHeader(const std::vector<std::uint8_t>& file, TgaHeader& header, std::string& failure) {
  if (file.size() < HEADER_SIZE) {
    failure = TooShort();
    return false;
  }
  const std::uint8_t* h = file.data();
  header.imageType = h[2] & ~RUN_LENGTH;
  header.runLength = (h[2] & RUN_LENGTH) != 0;
  header.pixelBits = h[16];
  header.width = Read16(h + 12);
  header.height = Read16(h + 14);
  header.alphaBits = h[17] & 15;
  header.rightToLeft = (h[17] & 0x10) != 0;
  header.topDown = (h[17] & 0x20) != 0;
  const bool hasMap = h[1] == 1;
  header.mapLength = hasMap ? Read16(h + 5) : 0;
  const int mapBits = h[7];
  const std::size_t mapBytes = hasMap ? static_cast<std::size_t>(header.mapLength) * ((mapBits + 7) / 8) : 0;
  header.dataOffset = HEADER_SIZE + h[0] + mapBytes;

  const int bits = header.pixelBits;
  const bool trueColourBits = bits == 15 || bits == 16 || bits == 24 || bits == 32;
  const bool known = (h[2] & ~(RUN_LENGTH | 3)) == 0 &&
                     ((header.imageType == TYPE_TRUE_COLOUR && trueColourBits) ||
                      (header.imageType == TYPE_GREY && bits == 8) ||
                      (header.imageType == TYPE_MAPPED && hasMap && bits == 8 && (mapBits == 24 || mapBits == 32)));
  if (!known || h[1] > 1) {
    failure = "TGA images of type " + std::to_string(h[2]) + " with " + std::to_string(bits) + "-bit pixels" +
              (hasMap ? " and " + std::to_string(mapBits) + "-bit palette" : "") + " are not supported";
    return false;
  }
  if (header.width == 0 || header.height == 0 || header.width > static_cast<int>(MAX_DECODED_EDGE) ||
      header.height > static_cast<int>(MAX_DECODED_EDGE)) {
    failure = "the TGA file claims " + std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
    return false;
  }
  if (file.size() < header.dataOffset) {
    failure = TooShort();
    return false;
  }
  return true;
}

// Walks the image data, raw or run-length, to exactly width x height pixels; a packet that runs
// past the image or the file fails. The pixels go to `out` when it is given.
bool UnpackPixels(const std::vector<std::uint8_t>& file, const TgaHeader& header, std::vector<std::uint8_t>* out,
                  std::string& failure) {
  const std::size_t pixelBytes = static_cast<std::size_t>(header.pixelBits + 7) / 8;
  const std::size_t count = static_cast<std::size_t>(header.width) * header.height;
  const std::uint8_t* at = file.data() + header.dataOffset;
  const std::uint8_t* end = file.data() + file.size();
  if (!header.runLength) {
    if (static_cast<std::size_t>(end - at) / pixelBytes < count) {
      failure = "the TGA file is cut short: its " + std::to_string(header.width) + " x " +
                std::to_string(header.height) + " image needs " + std::to_string(count * pixelBytes) +
                " bytes of pixels";
      return false;
    }
    if (out) out->assign(at, at + count * pixelBytes);
    return true;
  }
  if (out) out->reserve(count * pixelBytes);
  for (std::size_t done = 0; done < count;) {
    if (at == end) {
      failure = TooShort() + " inside its run-length data";
      return false;
    }
    const bool run = (*at & 0x80) != 0;
    const std::size_t length = (*at & 0x7F) + 1u;
    ++at;
    const std::size_t stored = run ? pixelBytes : length * pixelBytes;
    if (length > count - done) {
      failure = "a run-length packet of the TGA file runs past its image";
      return false;
    }
    if (static_cast<std::size_t>(end - at) < stored) {
      failure = TooShort() + " inside its run-length data";
      return false;
    }
    if (out) {
      for (std::size_t i = 0; i < (run ? length : 1); ++i) out->insert(out->end(), at, at + stored);
    }
    at += stored;
    done += length;
  }
  return true;
}

// Palette indices past the palette would have the library read beyond it.
bool IndicesInPalette(const std::vector<std::uint8_t>& indices, int mapLength, std::string& failure) {
  for (std::uint8_t index : indices) {
    if (index >= mapLength) {
      failure = "the TGA file's pixels name colour " + std::to_string(index) + " of a palette of " +
                std::to_string(mapLength);
      return false;
    }
  }
  return true;
}

}  // namespace

TgaCheck CheckTga(const std::vector<std::uint8_t>& file, std::string& failure) {
  TgaHeader header;
  if (!ReadHeader(file, header, failure)) return TgaCheck::Refused;
  const bool mapped = header.imageType == TYPE_MAPPED;
  std::vector<std::uint8_t> indices;
  if (!UnpackPixels(file, header, mapped ? &indices : nullptr, failure)) return TgaCheck::Refused;
  if (mapped && !IndicesInPalette(indices, header.mapLength, failure)) return TgaCheck::Refused;
  return header.pixelBits == 15 || header.pixelBits == 16 ? TgaCheck::SixteenBit : TgaCheck::Library;
}

bool DecodeSixteenBitTga(const std::vector<std::uint8_t>& file, const PixelDestination& destination,
                         std::string& failure) {
  TgaHeader header;
  std::vector<std::uint8_t> packed;
  if (!ReadHeader(file, header, failure) || !UnpackPixels(file, header, &packed, failure)) return false;
  if (header.pixelBits != 15 && header.pixelBits != 16) {
    failure = "not a 16-bit TGA file";
    return false;
  }
  const bool alpha = header.pixelBits == 16 && header.alphaBits == 1;
  const PixelRows decoded{header.width, header.height, destination(header.width, header.height)};
  if (!decoded.data) return false;
  for (int y = 0; y < header.height; ++y) {
    for (int x = 0; x < header.width; ++x) {
      const std::size_t stored = static_cast<std::size_t>(y) * header.width + x;
      const int value = Read16(packed.data() + 2 * stored);
      std::uint8_t* to =
          decoded.At(header.rightToLeft ? header.width - 1 - x : x, header.topDown ? y : header.height - 1 - y);
      const int channels[3] = {(value >> 10) & 31, (value >> 5) & 31, value & 31};
      for (int k = 0; k < 3; ++k) to[k] = ScaleToByte(static_cast<std::uint64_t>(channels[k]), 31);
      to[3] = !alpha || (value & 0x8000) ? 255 : 0;
    }
  }
  return true;
}

bool DecodeSixteenBitTga(const std::vector<std::uint8_t>& file, PixelBuffer& pixels, std::string& failure) {
  PixelBuffer decoded;
  if (!DecodeSixteenBitTga(file, Into(decoded), failure)) return false;
  pixels = std::move(decoded);
  return true;
}

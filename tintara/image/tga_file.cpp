#include "tintara/image/tga_file.h"

#include <cstring>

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
  int mapBits = 0;
  std::size_t mapOffset = 0;
  std::size_t dataOffset = 0;

  std::size_t PixelBytes() const { return static_cast<std::size_t>(pixelBits + 7) / 8; }
  std::size_t MapEntryBytes() const { return static_cast<std::size_t>(mapBits + 7) / 8; }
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
  header.mapBits = mapBits;
  header.mapOffset = HEADER_SIZE + h[0];
  const std::size_t mapBytes = hasMap ? static_cast<std::size_t>(header.mapLength) * header.MapEntryBytes() : 0;
  header.dataOffset = header.mapOffset + mapBytes;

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

// Walks the image data, raw or run-length, to exactly width x height pixels, handing each stored
// pixel to `visit` with how many image pixels it stands for (more than one only in a run); a
// packet that runs past the image or the file fails, and so does a pixel `visit` refuses (false,
// with the reason in `failure`).
template <typename Visit>
bool WalkPixels(const std::vector<std::uint8_t>& file, const TgaHeader& header, std::string& failure, Visit visit) {
  const std::size_t pixelBytes = header.PixelBytes();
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
    for (std::size_t i = 0; i < count; ++i, at += pixelBytes) {
      if (!visit(at, std::size_t{1})) return false;
    }
    return true;
  }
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
    if (run) {
      if (!visit(at, length)) return false;
    } else {
      for (std::size_t i = 0; i < length; ++i) {
        if (!visit(at + i * pixelBytes, std::size_t{1})) return false;
      }
    }
    at += stored;
    done += length;
  }
  return true;
}

// Palette indices past the palette would have the library read beyond it.
bool IndexInPalette(std::uint8_t index, int mapLength, std::string& failure) {
  if (index < mapLength) return true;
  failure = "the TGA file's pixels name colour " + std::to_string(index) + " of a palette of " +
            std::to_string(mapLength);
  return false;
}

// One stored pixel as 8-bit RGBA: grey; BGR(A), alpha used as stored; A1R5G5B5, the alpha bit
// used only where the header gives the image one bit of alpha; an index into a BGR(A) palette.
void StoredToRgba(const TgaHeader& header, const std::uint8_t* map, const std::uint8_t* stored, std::uint8_t* rgba) {
  if (header.imageType == TYPE_MAPPED) {
    const std::size_t entryBytes = header.MapEntryBytes();
    const std::uint8_t* entry = map + stored[0] * entryBytes;
    rgba[0] = entry[2], rgba[1] = entry[1], rgba[2] = entry[0];
    rgba[3] = entryBytes == 4 ? entry[3] : 255;
    return;
  }
  switch (header.pixelBits) {
    case 8: rgba[0] = rgba[1] = rgba[2] = stored[0], rgba[3] = 255; return;
    case 24: rgba[0] = stored[2], rgba[1] = stored[1], rgba[2] = stored[0], rgba[3] = 255; return;
    case 32: rgba[0] = stored[2], rgba[1] = stored[1], rgba[2] = stored[0], rgba[3] = stored[3]; return;
    default: break;
  }
  const int value = Read16(stored);
  const int channels[3] = {(value >> 10) & 31, (value >> 5) & 31, value & 31};
  for (int k = 0; k < 3; ++k) rgba[k] = ScaleToByte(static_cast<std::uint64_t>(channels[k]), 31);
  rgba[3] = header.pixelBits == 16 && header.alphaBits == 1 && !(value & 0x8000) ? 0 : 255;
}

// Writes image pixels in the file's order into top-down rows, left to right.
class RowWriter {
 public:
  RowWriter(const TgaHeader& header, const PixelRows& rows) : header_(header), rows_(rows) { StartRow(); }

  void Put(const std::uint8_t* rgba) {
    std::memcpy(row_ + 4 * static_cast<std::size_t>(header_.rightToLeft ? header_.width - 1 - column_ : column_), rgba,
                4);
    if (++column_ < header_.width) return;
    column_ = 0;
    if (++rowDone_ < header_.height) StartRow();
  }

 private:
  void StartRow() { row_ = rows_.At(0, header_.topDown ? rowDone_ : header_.height - 1 - rowDone_); }

  const TgaHeader& header_;
  const PixelRows& rows_;
  std::uint8_t* row_ = nullptr;
  int column_ = 0;
  int rowDone_ = 0;
};

}  // namespace

TgaCheck CheckTga(const std::vector<std::uint8_t>& file, std::string& failure) {
  TgaHeader header;
  if (!ReadHeader(file, header, failure)) return TgaCheck::Refused;
  const bool mapped = header.imageType == TYPE_MAPPED;
  const bool sound = WalkPixels(file, header, failure, [&](const std::uint8_t* stored, std::size_t) {
    return !mapped || IndexInPalette(stored[0], header.mapLength, failure);
  });
  return sound ? TgaCheck::Ours : TgaCheck::Refused;
}

bool DecodeTga(const std::vector<std::uint8_t>& file, const PixelDestination& destination, std::string& failure) {
  TgaHeader header;
  if (CheckTga(file, failure) != TgaCheck::Ours || !ReadHeader(file, header, failure)) return false;
  const PixelRows decoded{header.width, header.height, destination(header.width, header.height)};
  if (!decoded.data) return false;
  const std::uint8_t* map = file.data() + header.mapOffset;
  RowWriter rows(header, decoded);
  return WalkPixels(file, header, failure, [&](const std::uint8_t* stored, std::size_t times) {
    std::uint8_t rgba[4];
    StoredToRgba(header, map, stored, rgba);
    for (std::size_t i = 0; i < times; ++i) rows.Put(rgba);
    return true;
  });
}

bool DecodeTga(const std::vector<std::uint8_t>& file, PixelBuffer& pixels, std::string& failure) {
  PixelBuffer decoded;
  if (!DecodeTga(file, Into(decoded), failure)) return false;
  pixels = std::move(decoded);
  return true;
}

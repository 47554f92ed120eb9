#include "tintara/image/dds_writer.h"

#include <squish.h>

#include <algorithm>
#include <functional>

#include "platform/files.h"
#include "tintara/image/mip_level.h"
#include "tintara/image/parallel_rows.h"

namespace {

constexpr std::uint32_t DDSD_CAPS = 0x1;
constexpr std::uint32_t DDSD_HEIGHT = 0x2;
constexpr std::uint32_t DDSD_WIDTH = 0x4;
constexpr std::uint32_t DDSD_PITCH = 0x8;
constexpr std::uint32_t DDSD_PIXELFORMAT = 0x1000;
constexpr std::uint32_t DDSD_MIPMAPCOUNT = 0x20000;
constexpr std::uint32_t DDSD_LINEARSIZE = 0x80000;
constexpr std::uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr std::uint32_t DDPF_FOURCC = 0x4;
constexpr std::uint32_t DDPF_RGB = 0x40;
constexpr std::uint32_t DDSCAPS_COMPLEX = 0x8;
constexpr std::uint32_t DDSCAPS_TEXTURE = 0x1000;
constexpr std::uint32_t DDSCAPS_MIPMAP = 0x400000;

// Rows of pixels written at a time uncompressed: the file is written piece by piece instead of
// being held whole.
constexpr int BAND_ROWS = 64;

// Takes the file's bytes in order; false stops the encoding.
using ByteSink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The first letter lands in the lowest byte, so Put32 writes the letters in reading order. The
// casts stop a signed char from spreading its sign bits.
std::uint32_t FourCc(const char* code) {
  return static_cast<std::uint8_t>(code[0]) | (static_cast<std::uint8_t>(code[1]) << 8) |
         (static_cast<std::uint8_t>(code[2]) << 16) | (static_cast<std::uint32_t>(code[3]) << 24);
}

// Fields left at zero do not apply: a compressed format sets only flags and fourCc, and an
// uncompressed one leaves fourCc empty.
struct PixelFormat {
  std::uint32_t flags = 0;
  std::uint32_t fourCc = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

int SquishFlags(DdsEncoding encoding) {
  return (encoding == DdsEncoding::Dxt1 ? squish::kDxt1 : squish::kDxt5) | squish::kColourClusterFit;
}

PixelFormat FormatFor(const PixelView& image, DdsEncoding encoding) {
  PixelFormat format;
  if (encoding != DdsEncoding::Uncompressed) {
    format.flags = DDPF_FOURCC;
    format.fourCc = FourCc(encoding == DdsEncoding::Dxt1 ? "DXT1" : "DXT5");
    return format;
  }
  const bool alpha = image.channels == 4;
  format.flags = DDPF_RGB | (alpha ? DDPF_ALPHAPIXELS : 0);
  format.bitCount = alpha ? 32 : 24;
  format.red = 0x00FF0000;
  format.green = 0x0000FF00;
  format.blue = 0x000000FF;
  format.alpha = alpha ? 0xFF000000 : 0;
  return format;
}

std::vector<std::uint8_t> Header(const PixelView& image, DdsEncoding encoding, int levels) {
  const bool compressed = encoding != DdsEncoding::Uncompressed;
  const bool chain = levels > 1;
  const std::uint32_t pitchOrSize =
      compressed ? static_cast<std::uint32_t>(squish::GetStorageRequirements(image.width, image.height, SquishFlags(encoding)))
                 : static_cast<std::uint32_t>(image.width * image.channels);
  const PixelFormat format = FormatFor(image, encoding);
  std::vector<std::uint8_t> out;
  Put32(out, FourCc("DDS "));
  Put32(out, 124);
  Put32(out, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | (compressed ? DDSD_LINEARSIZE : DDSD_PITCH) |
                 (chain ? DDSD_MIPMAPCOUNT : 0));
  Put32(out, static_cast<std::uint32_t>(image.height));
  Put32(out, static_cast<std::uint32_t>(image.width));
  Put32(out, pitchOrSize);
  Put32(out, 0);                                          // depth
  Put32(out, chain ? static_cast<std::uint32_t>(levels) : 0);
  for (int i = 0; i < 11; ++i) Put32(out, 0);             // reserved
  Put32(out, 32);
  Put32(out, format.flags);
  Put32(out, format.fourCc);
  Put32(out, format.bitCount);
  Put32(out, format.red);
  Put32(out, format.green);
  Put32(out, format.blue);
  Put32(out, format.alpha);
  Put32(out, DDSCAPS_TEXTURE | (chain ? DDSCAPS_COMPLEX | DDSCAPS_MIPMAP : 0));
  for (int i = 0; i < 4; ++i) Put32(out, 0);              // caps 2 to 4, reserved
  return out;
}

// One 4 x 4 block as RGBA, with the mask of the pixels inside the image. The DXT1 channels carry
// no alpha: transparent pixels would otherwise become black holes.
int GatherBlock(const PixelView& level, int blockX, int blockY, bool opaque, std::uint8_t rgba[64]) {
  int mask = 0;
  for (int py = 0; py < 4; ++py) {
    for (int px = 0; px < 4; ++px) {
      const int x = blockX * 4 + px, y = blockY * 4 + py;
      std::uint8_t* to = rgba + (py * 4 + px) * 4;
      if (x >= level.width || y >= level.height) {
        std::fill(to, to + 4, 0);
        continue;
      }
      mask |= 1 << (py * 4 + px);
      const std::uint8_t* from = level.At(x, y);
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = opaque || level.channels == 3 ? 255 : from[3];
    }
  }
  return mask;
}

// Block rows are made on every core and handed on in order as each is done: two rows per
// thread are held, not a band (a 4096 x 4096 DXT5 level held 1 MiB, and every thread waited at
// the end of each band for the slowest row).
bool PutCompressedLevel(const PixelView& level, DdsEncoding encoding, const ByteSink& sink) {
  const int flags = SquishFlags(encoding);
  const std::size_t blockBytes = encoding == DdsEncoding::Dxt1 ? 8 : 16;
  const int blocksAcross = (level.width + 3) / 4, blocksDown = (level.height + 3) / 4;
  const std::size_t rowBytes = blockBytes * static_cast<std::size_t>(blocksAcross);
  const int slots = std::min(blocksDown, 2 * RowWorkerCount());
  std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(slots));
  return ForEachRowInOrder(blocksDown, slots, [&](int row, int slot) {
    std::uint8_t rgba[64];
    std::uint8_t* out = rows.data() + static_cast<std::size_t>(slot) * rowBytes;
    for (int bx = 0; bx < blocksAcross; ++bx) {
      const int mask = GatherBlock(level, bx, row, encoding == DdsEncoding::Dxt1, rgba);
      squish::CompressMasked(rgba, mask, out + bx * blockBytes, flags);
    }
  }, [&](int, int slot) { return sink(rows.data() + static_cast<std::size_t>(slot) * rowBytes, rowBytes); });
}

// Little-endian masks: blue, green, red, then alpha in memory.
bool PutUncompressedLevel(const PixelView& level, const ByteSink& sink) {
  const std::size_t rowBytes = static_cast<std::size_t>(level.width) * level.channels;
  std::vector<std::uint8_t> band(rowBytes * static_cast<std::size_t>(std::min(BAND_ROWS, level.height)));
  for (int first = 0; first < level.height; first += BAND_ROWS) {
    const int rows = std::min(BAND_ROWS, level.height - first);
    for (int row = 0; row < rows; ++row) {
      const std::uint8_t* from = level.At(0, first + row);
      std::uint8_t* to = band.data() + row * rowBytes;
      for (std::size_t i = 0; i < rowBytes; i += level.channels) {
        to[i] = from[i + 2];
        to[i + 1] = from[i + 1];
        to[i + 2] = from[i];
        if (level.channels == 4) to[i + 3] = from[i + 3];
      }
    }
    if (!sink(band.data(), rowBytes * static_cast<std::size_t>(rows))) return false;
  }
  return true;
}

bool PutLevel(const PixelView& level, DdsEncoding encoding, const ByteSink& sink) {
  return encoding == DdsEncoding::Uncompressed ? PutUncompressedLevel(level, sink)
                                               : PutCompressedLevel(level, encoding, sink);
}

// Each level is made from the one above and dropped once the next is made.
bool Encode(const PixelView& image, DdsEncoding encoding, bool mipmaps, const ByteSink& sink) {
  if (image.PixelCount() == 0) return false;
  const int levels = mipmaps ? MipLevelCount(image.width, image.height) : 1;
  const std::vector<std::uint8_t> header = Header(image, encoding, levels);
  if (!sink(header.data(), header.size()) || !PutLevel(image, encoding, sink)) return false;
  // DXT1 drops alpha, so alpha weighs nothing in its smaller levels either.
  const bool weightByAlpha = encoding != DdsEncoding::Dxt1;
  PixelBuffer level;
  for (int i = 1; i < levels; ++i) {
    level = NextMipLevel(i == 1 ? image : View(level), weightByAlpha);
    if (!PutLevel(View(level), encoding, sink)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeDds(const PixelView& image, DdsEncoding encoding, bool mipmaps) {
  std::vector<std::uint8_t> out;
  Encode(image, encoding, mipmaps, [&](const std::uint8_t* data, std::size_t size) {
    out.insert(out.end(), data, data + size);
    return true;
  });
  return out;
}

bool WriteDds(const std::string& path, const PixelView& image, DdsEncoding encoding, bool mipmaps,
              const std::string& root) {
  platform::SafeFile file;
  if (!file.Open(path, root)) return false;
  return Encode(image, encoding, mipmaps, [&](const std::uint8_t* data, std::size_t size) {
    return file.Write(data, size);
  }) && file.Commit();
}

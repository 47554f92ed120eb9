#include "tintara/image/dds_layout.h"

#include <cstring>

#include "tintara/image/byte_order.h"
#include "tintara/image/decoded_stream.h"

namespace {

constexpr std::size_t HEADER_SIZE = 128;
constexpr std::size_t EXTENDED_HEADER_SIZE = 20;
constexpr std::uint32_t DDSD_DEPTH = 0x800000;
constexpr std::uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40, DDPF_LUMINANCE = 0x20000;
constexpr std::uint32_t DDSCAPS2_CUBEMAP = 0x200, DDSCAPS2_VOLUME = 0x200000;
constexpr std::uint32_t DIMENSION_3D = 4;
constexpr std::uint32_t MISC_TEXTURE_CUBE = 0x4;

struct Masks {
  int bytesPerPixel;
  std::uint32_t r, g, b, a;
};

constexpr Masks RGBA8 = {4, 0xFF, 0xFF00, 0xFF0000, 0xFF000000};
constexpr Masks BGRA8 = {4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
constexpr Masks BGRX8 = {4, 0xFF0000, 0xFF00, 0xFF, 0};
constexpr Masks B5G6R5 = {2, 0xF800, 0x07E0, 0x001F, 0};
constexpr Masks B5G5R5A1 = {2, 0x7C00, 0x03E0, 0x001F, 0x8000};
constexpr Masks B4G4R4A4 = {2, 0x0F00, 0x00F0, 0x000F, 0xF000};

void SetMasks(DdsLayout& layout, const Masks& masks) {
  layout.format = DdsPixelFormat::Masked;
  layout.bytesPerPixel = masks.bytesPerPixel;
  layout.masks[0] = masks.r;
  layout.masks[1] = masks.g;
  layout.masks[2] = masks.b;
  layout.masks[3] = masks.a;
}

// DXGI formats read, and the names of those refused (so the message says what the file is).
bool ReadDxgiFormat(std::uint32_t code, DdsLayout& layout, std::string& name) {
  switch (code) {
    case 27: case 28: case 29: SetMasks(layout, RGBA8); return true;
    case 87: case 90: case 91: SetMasks(layout, BGRA8); return true;
    case 88: case 92: case 93: SetMasks(layout, BGRX8); return true;
    case 85: SetMasks(layout, B5G6R5); return true;
    case 86: SetMasks(layout, B5G5R5A1); return true;
    case 115: SetMasks(layout, B4G4R4A4); return true;
    case 70: case 71: case 72: layout.format = DdsPixelFormat::Bc1; return true;
    case 73: case 74: case 75: layout.format = DdsPixelFormat::Bc2; return true;
    case 76: case 77: case 78: layout.format = DdsPixelFormat::Bc3; return true;
    // Typeless block data is read as unsigned, the common view of it.
    case 79: case 80: layout.format = DdsPixelFormat::Bc4; return true;
    case 82: case 83: layout.format = DdsPixelFormat::Bc5; return true;
    case 97: case 98: case 99: layout.format = DdsPixelFormat::Bc7; return true;
    case 81: name = "BC4 signed"; return false;
    case 84: name = "BC5 signed"; return false;
    case 94: case 95: case 96: name = "BC6H (high dynamic range)"; return false;
    case 30: case 31: case 32: name = "R8G8B8A8 integer or signed"; return false;
    default: name = "DXGI format " + std::to_string(code); return false;
  }
}

std::string FourCcName(const std::uint8_t* fourCc) {
  for (int i = 0; i < 4; ++i) {
    if (fourCc[i] < 0x20 || fourCc[i] > 0x7E) return "format code " + std::to_string(ReadLittleEndian32(fourCc));
  }
  return "\"" + std::string(reinterpret_cast<const char*>(fourCc), 4) + "\"";
}

bool ReadFourCc(const std::uint8_t* fourCc, DdsLayout& layout, std::string& name) {
  auto is = [&](const char* code) { return std::memcmp(fourCc, code, 4) == 0; };
  if (is("DXT1")) layout.format = DdsPixelFormat::Bc1;
  else if (is("DXT3")) layout.format = DdsPixelFormat::Bc2;
  else if (is("DXT5")) layout.format = DdsPixelFormat::Bc3;
  else if (is("ATI1") || is("BC4U")) layout.format = DdsPixelFormat::Bc4;
  else if (is("ATI2") || is("BC5U")) layout.format = DdsPixelFormat::Bc5;
  else if (is("DXT2") || is("DXT4")) name = FourCcName(fourCc) + " (premultiplied alpha)";
  else if (is("BC4S") || is("BC5S")) name = FourCcName(fourCc) + " (signed)";
  else name = FourCcName(fourCc);
  return name.empty();
}

// Legacy uncompressed files: packed pixels of 1 to 4 bytes, colour or luminance, with or
// without alpha, as their masks say.
bool ReadMaskedFormat(const std::uint8_t* pixelFormat, DdsLayout& layout, std::string& name) {
  const std::uint32_t flags = ReadLittleEndian32(pixelFormat + 4);
  const std::uint32_t bits = ReadLittleEndian32(pixelFormat + 12);
  const bool colour = (flags & DDPF_RGB) != 0;
  const bool luminance = (flags & DDPF_LUMINANCE) != 0;
  if ((!colour && !luminance) || bits == 0 || bits > 32 || bits % 8 != 0) {
    name = "uncompressed pixel format with flags " + std::to_string(flags) + " and " + std::to_string(bits) + " bits";
    return false;
  }
  const bool alpha = (flags & DDPF_ALPHAPIXELS) != 0;
  layout.format = DdsPixelFormat::Masked;
  layout.bytesPerPixel = static_cast<int>(bits / 8);
  layout.luminance = luminance && !colour;
  for (int k = 0; k < 3; ++k) layout.masks[k] = ReadLittleEndian32(pixelFormat + 16 + 4 * k);
  layout.masks[3] = alpha ? ReadLittleEndian32(pixelFormat + 28) : 0;
  return true;
}

std::string FormatName(const DdsLayout& layout) {
  switch (layout.format) {
    case DdsPixelFormat::Bc1: return "BC1";
    case DdsPixelFormat::Bc2: return "BC2";
    case DdsPixelFormat::Bc3: return "BC3";
    case DdsPixelFormat::Bc4: return "BC4";
    case DdsPixelFormat::Bc5: return "BC5";
    case DdsPixelFormat::Bc7: return "BC7";
    case DdsPixelFormat::Masked: return std::to_string(layout.bytesPerPixel * 8) + "-bit";
  }
  return "";
}

}  // namespace

std::size_t DdsLayout::BlockBytes() const {
  if (format == DdsPixelFormat::Masked) return 0;
  return format == DdsPixelFormat::Bc1 || format == DdsPixelFormat::Bc4 ? 8 : 16;
}

std::size_t DdsLayout::TopLevelBytes() const {
  if (format == DdsPixelFormat::Masked) return static_cast<std::size_t>(width) * height * bytesPerPixel;
  return static_cast<std::size_t>((width + 3) / 4) * ((height + 3) / 4) * BlockBytes();
}

bool ReadDdsLayout(const std::uint8_t* file, std::size_t size, DdsLayout& layout, std::string& failure) {
  if (size < HEADER_SIZE || std::memcmp(file, "DDS ", 4) != 0) {
    failure = "not a DDS file, or its header is cut short";
    return false;
  }
  layout = DdsLayout();
  layout.height = ReadLittleEndian32(file + 12);
  layout.width = ReadLittleEndian32(file + 16);
  const std::uint32_t caps2 = ReadLittleEndian32(file + 112);
  const std::uint8_t* pixelFormat = file + 76;
  const bool extended =
      (ReadLittleEndian32(pixelFormat + 4) & DDPF_FOURCC) && std::memcmp(pixelFormat + 8, "DX10", 4) == 0;
  std::string name;
  bool known = false;
  bool cube = (caps2 & DDSCAPS2_CUBEMAP) != 0;
  bool volume = (caps2 & DDSCAPS2_VOLUME) != 0 ||
                ((ReadLittleEndian32(file + 8) & DDSD_DEPTH) && ReadLittleEndian32(file + 24) > 1);
  if (extended) {
    if (size < HEADER_SIZE + EXTENDED_HEADER_SIZE) {
      failure = "the DDS file's extended header is cut short";
      return false;
    }
    const std::uint8_t* header = file + HEADER_SIZE;
    known = ReadDxgiFormat(ReadLittleEndian32(header), layout, name);
    volume = volume || ReadLittleEndian32(header + 4) == DIMENSION_3D;
    cube = cube || (ReadLittleEndian32(header + 8) & MISC_TEXTURE_CUBE) != 0;
    layout.dataOffset = HEADER_SIZE + EXTENDED_HEADER_SIZE;
  } else {
    known = ReadLittleEndian32(pixelFormat + 4) & DDPF_FOURCC ? ReadFourCc(pixelFormat + 8, layout, name)
                                                               : ReadMaskedFormat(pixelFormat, layout, name);
    layout.dataOffset = HEADER_SIZE;
  }
  if (!known) {
    failure = "DDS textures in " + name + " are not supported";
    return false;
  }
  if (cube || volume) {
    failure = std::string("DDS ") + (cube ? "cube maps" : "volume textures") + " are not supported";
    return false;
  }
  if (layout.width == 0 || layout.height == 0 || layout.width > MAX_DECODED_EDGE || layout.height > MAX_DECODED_EDGE) {
    failure = "the DDS file claims " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
              " pixels (at most " + std::to_string(MAX_DECODED_EDGE) + " a side are read)";
    return false;
  }
  const std::size_t needed = layout.TopLevelBytes();
  if (size - layout.dataOffset < needed) {
    failure = "the DDS file is cut short: its " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
              " " + FormatName(layout) + " image needs " + std::to_string(needed) + " bytes of pixels, it holds " +
              std::to_string(size - layout.dataOffset);
    return false;
  }
  return true;
}

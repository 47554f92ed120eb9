// Prints what a GUI test needs to know about a written texture:
//   texture-probe FILE [X Y ...]  ->  "WIDTH HEIGHT FORMAT" then "R G B A" for every point
// FORMAT is the DDS FourCC (DXT1, DXT5), RGB24 or RGBA32 for uncompressed DDS, or "-" otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tintara/image/isolated_decode.h"

namespace {

std::string DdsFormat(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 128 || std::string(bytes.begin(), bytes.begin() + 4) != "DDS ") return "-";
  unsigned flags = bytes[80] | bytes[81] << 8;
  if (flags & 0x4) return std::string(bytes.begin() + 84, bytes.begin() + 88);
  return bytes[88] == 24 ? "RGB24" : bytes[88] == 32 ? "RGBA32" : "-";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: texture-probe FILE [X Y ...]\n");
    return 2;
  }
  std::vector<std::uint8_t> bytes;
  PixelBuffer pixels;
  if (!platform::ReadWholeFile(argv[1], bytes) || !DecodeIsolated(argv[1], pixels)) {
    std::fprintf(stderr, "texture-probe: %s does not decode\n", argv[1]);
    return 1;
  }
  PixelBuffer rgba = ToRgba(pixels);
  std::printf("%d %d %s\n", rgba.width, rgba.height, DdsFormat(bytes).c_str());
  for (int i = 2; i < argc; i += 2) {
    int x = std::atoi(argv[i]);
    int y = std::atoi(argv[i + 1]);
    if (x < 0 || y < 0 || x >= rgba.width || y >= rgba.height) {
      std::fprintf(stderr, "texture-probe: %d,%d is outside %s\n", x, y, argv[1]);
      return 1;
    }
    const std::uint8_t* p = rgba.At(x, y);
    std::printf("%d %d %d %d\n", p[0], p[1], p[2], p[3]);
  }
  return 0;
}

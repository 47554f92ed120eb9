// Feeds arbitrary bytes to the image checks and decoders of our own (DDS files of every header,
// TGA files, Photoshop files' containers and raw merged images, PNG files as the decoder program
// reads them). Whatever decodes must hold exactly width x height RGBA pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/dds_decode.h"
#include "tintara/image/decoder/png_rows.h"
#include "tintara/image/format_check.h"
#include "tintara/image/raw_psd.h"
#include "tintara/image/tga_file.h"

namespace {

void CheckShape(const PixelBuffer& pixels) {
  const std::size_t expected = static_cast<std::size_t>(pixels.width) * pixels.height * 4;
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.data.size() != expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  std::string failure;
  PixelBuffer psd;
  if (ChooseDecodeRoute("f.psd", file, failure) == DecodeRoute::Photoshop && DecodeRawPsd(file, psd) == RawPsdResult::Decoded) {
    CheckShape(psd);
  }
  PixelBuffer dds;
  if (DecodeDds(file, dds, failure)) CheckShape(dds);
  PixelBuffer tga;
  if (ChooseDecodeRoute("f.tga", file, failure) == DecodeRoute::Tga) {
    if (!DecodeTga(file, tga, failure)) __builtin_trap();
    CheckShape(tga);
  }
  if (ChooseDecodeRoute("f.png", file, failure) == DecodeRoute::Library) {
    // A few bytes can claim 16384 x 16384 pixels; rooms past the fuzzer's memory limit are refused.
    PixelBuffer png;
    const PixelDestination into = Into(png);
    const auto room = [&](int width, int height) {
      return static_cast<std::size_t>(width) * height <= (std::size_t{1} << 24) ? into(width, height) : nullptr;
    };
    if (DecodePng(file, room, failure)) CheckShape(png);
  }
  std::uint32_t width = 0, height = 0;
  for (const char* path : {"f.png", "f.tga", "f.psd"}) HeaderImageSize(path, file, width, height);
  return 0;
}

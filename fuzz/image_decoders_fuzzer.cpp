// Feeds arbitrary bytes to the image decoders of our own (Photoshop files with a raw merged image,
// DDS files with the extended header). Whatever decodes must hold exactly width x height RGBA pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tintara/image/extended_dds.h"
#include "tintara/image/raw_psd.h"

namespace {

void CheckShape(const PixelBuffer& pixels) {
  const std::size_t expected = static_cast<std::size_t>(pixels.width) * pixels.height * 4;
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.data.size() != expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  PixelBuffer psd;
  if (DecodeRawPsd(file, psd) == RawPsdResult::Decoded) CheckShape(psd);
  PixelBuffer dds;
  if (DecodeExtendedDds(file, dds)) CheckShape(dds);
  return 0;
}

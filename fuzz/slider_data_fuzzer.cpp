// Feeds arbitrary bytes to the slider data reader. Whatever it keeps must encode and read back
// to the same entries, ascending and finite, and never more entries than whole 16-byte records in
// the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "morphane/sliders/diff_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SliderData set = DecodeDiffFile(std::vector<std::uint8_t>(data, data + size));
  const std::size_t kept = set.indices.size();
  if (set.offsets.size() != kept || (size < 4 ? kept != 0 : kept > (size - 4) / 16)) __builtin_trap();
  for (std::size_t k = 0; k < kept; ++k) {
    if (k > 0 && set.indices[k - 1] >= set.indices[k]) __builtin_trap();
    const Vector3& v = set.offsets[k];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
  }
  const std::vector<std::uint8_t> encoded = EncodeDiffFile(set);
  if (EncodeDiffFile(DecodeDiffFile(encoded)) != encoded) __builtin_trap();
  return 0;
}

// Feeds arbitrary bytes to the slider data reader. Whatever it keeps must encode and read back
// to the same entries, and never more entries than whole 16-byte records in the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "morphane/sliders/diff_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DiffSet set = DecodeDiffFile(std::vector<std::uint8_t>(data, data + size));
  if (size < 4 ? !set.empty() : set.size() > (size - 4) / 16) __builtin_trap();
  // Compared as bytes: offsets may be NaN.
  const std::vector<std::uint8_t> encoded = EncodeDiffFile(set);
  if (EncodeDiffFile(DecodeDiffFile(encoded)) != encoded) __builtin_trap();
  return 0;
}

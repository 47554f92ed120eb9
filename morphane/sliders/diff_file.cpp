#include "morphane/sliders/diff_file.h"

#include <cstddef>

#include "morphane/nif/nif_stream.h"

namespace {

constexpr std::size_t ENTRY_SIZE = 16;

// The one description of an entry's fields; reading and writing both walk it.
template <class Stream, class Index, class Offset>
void WalkEntry(Stream& stream, Index& index, Offset& offset) {
  stream.I32(index);
  stream.Vec3(offset);
}

}  // namespace

DiffSet DecodeDiffFile(const std::vector<std::uint8_t>& bytes) {
  DiffSet set;
  NifReader reader(bytes.data(), bytes.size());
  std::int32_t count = 0;
  reader.I32(count);
  for (std::int32_t k = 0; k < count && reader.Remaining() >= ENTRY_SIZE; ++k) {
    std::int32_t index = 0;
    Vector3 offset;
    WalkEntry(reader, index, offset);
    // Files written by this system are ascending, so the end is almost always the right place.
    set.insert_or_assign(set.end(), index, offset);
  }
  return set;
}

std::vector<std::uint8_t> EncodeDiffFile(const DiffSet& set) {
  NifWriter writer;
  writer.bytes.reserve(4 + ENTRY_SIZE * set.size());
  writer.I32(static_cast<std::int32_t>(set.size()));
  for (const auto& [index, offset] : set) WalkEntry(writer, index, offset);
  return writer.bytes;
}

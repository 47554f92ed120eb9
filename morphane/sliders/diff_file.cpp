#include "morphane/sliders/diff_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "morphane/nif/nif_stream.h"

namespace {

constexpr std::size_t COUNT_SIZE = 4;
constexpr std::size_t ENTRY_SIZE = 16;

// Reads entries from bytes already known to hold them all, without a check per field; plain field
// calls, so the compiler sees each number as one load.
class EntryReader {
 public:
  explicit EntryReader(const std::uint8_t* at) : at(at) {}
  void I32(std::int32_t& value) {
    value = static_cast<std::int32_t>(std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                      std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
    at += 4;
  }
  void F32(float& value) {
    std::int32_t raw = 0;
    I32(raw);
    value = std::bit_cast<float>(raw);
  }
  void Vec3(Vector3& value) {
    F32(value.x);
    F32(value.y);
    F32(value.z);
  }

 private:
  const std::uint8_t* at;
};

// The one description of an entry's fields; reading and writing both walk it.
template <class Stream, class Index, class Offset>
void WalkEntry(Stream& stream, Index& index, Offset& offset) {
  stream.I32(index);
  stream.Vec3(offset);
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Files written by this system are strictly ascending already; any other order is sorted, the
// last entry of an index winning.
void SortKeepingLast(SliderData& data) {
  if (std::adjacent_find(data.indices.begin(), data.indices.end(), std::greater_equal<>()) == data.indices.end()) {
    return;
  }
  std::vector<std::size_t> order(data.indices.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return data.indices[a] < data.indices[b]; });
  SliderData sorted;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t entry = order[k];
    if (k + 1 < order.size() && data.indices[order[k + 1]] == data.indices[entry]) continue;
    sorted.indices.push_back(data.indices[entry]);
    sorted.offsets.push_back(data.offsets[entry]);
  }
  data = std::move(sorted);
}

}  // namespace

SliderData DecodeDiffFile(const std::vector<std::uint8_t>& bytes) {
  SliderData data;
  if (bytes.size() < COUNT_SIZE) return data;
  std::int32_t count = 0;
  EntryReader(bytes.data()).I32(count);
  const std::size_t whole = (bytes.size() - COUNT_SIZE) / ENTRY_SIZE;
  const std::size_t entries = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), whole);
  data.indices.reserve(entries);
  data.offsets.reserve(entries);
  EntryReader reader(bytes.data() + COUNT_SIZE);
  for (std::size_t k = 0; k < entries; ++k) {
    std::int32_t index = 0;
    Vector3 offset;
    WalkEntry(reader, index, offset);
    if (!IsFinite(offset)) continue;
    data.indices.push_back(index);
    data.offsets.push_back(offset);
  }
  SortKeepingLast(data);
  return data;
}

std::vector<std::uint8_t> EncodeDiffFile(const SliderData& data) {
  NifWriter writer;
  writer.bytes.reserve(COUNT_SIZE + ENTRY_SIZE * data.indices.size());
  writer.I32(static_cast<std::int32_t>(data.indices.size()));
  for (std::size_t k = 0; k < data.indices.size(); ++k) WalkEntry(writer, data.indices[k], data.offsets[k]);
  return writer.bytes;
}

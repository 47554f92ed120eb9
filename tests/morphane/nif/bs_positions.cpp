#include "tests/morphane/nif/bs_positions.h"

#include "tests/morphane/nif/bs_bytes.h"

#include <cstring>

namespace nif_test {

namespace {

struct Cursor {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
  bool ok = true;

  std::uint64_t Get(std::size_t offset, int width) {
    if (offset + width > bytes.size()) {
      ok = false;
      return 0;
    }
    std::uint64_t value = 0;
    for (int b = width - 1; b >= 0; --b) value = value << 8 | bytes[offset + b];
    return value;
  }
  std::uint64_t Next(int width) {
    const std::uint64_t value = Get(at, width);
    at += width;
    return value;
  }
  std::string Text(std::size_t length) {
    if (at + length > bytes.size()) {
      ok = false;
      return {};
    }
    std::string text(bytes.begin() + at, bytes.begin() + at + length);
    at += length;
    return text;
  }
};

PositionCopy Records(std::size_t start, std::size_t count, std::size_t recordBytes) {
  PositionCopy copy;
  for (std::size_t i = 0; i < count; ++i) copy.offsets.push_back(start + i * recordBytes);
  return copy;
}

}  // namespace

bool FindBSPositions(const std::vector<std::uint8_t>& file, std::vector<ShapePositions>& shapes) {
  shapes.clear();
  Cursor c{file};
  c.at = 39;  // the version line and its line feed
  c.Next(4);
  c.Next(1);
  c.Next(4);
  const std::size_t numBlocks = c.Next(4);
  c.Next(4);
  for (int text = 0; text < 3; ++text) c.Text(c.Next(1));
  std::vector<std::string> types(c.Next(2));
  for (std::string& type : types) type = c.Text(c.Next(4));
  std::vector<std::size_t> typeOf(numBlocks), sizes(numBlocks), starts(numBlocks);
  for (std::size_t& t : typeOf) t = c.Next(2);
  for (std::size_t& s : sizes) s = c.Next(4);
  std::vector<std::string> strings(c.Next(4));
  c.Next(4);
  for (std::string& s : strings) s = c.Text(c.Next(4));
  c.at += 4 * c.Next(4);
  for (std::size_t b = 0; b < numBlocks; ++b) {
    starts[b] = c.at;
    c.at += sizes[b];
  }
  if (!c.ok || c.at > file.size()) return false;
  auto typeName = [&](std::size_t b) { return typeOf[b] < types.size() ? types[typeOf[b]] : std::string(); };

  for (std::size_t b = 0; b < numBlocks; ++b) {
    const std::string type = typeName(b);
    if (type != "BSTriShape" && type != "BSDynamicTriShape") continue;
    const std::size_t o = starts[b];
    ShapePositions shape;
    const std::size_t nameIndex = c.Get(o, 4);
    shape.name = nameIndex < strings.size() ? strings[nameIndex] : "";
    const std::size_t base = o + 4 * c.Get(o + 4, 4);  // past the extra data references
    const std::int32_t skin = static_cast<std::int32_t>(c.Get(base + 88, 4));
    const std::uint64_t desc = c.Get(base + 100, 8);
    const std::size_t numTriangles = c.Get(base + 108, 2);
    const std::size_t numVertices = c.Get(base + 110, 2);
    const std::size_t dataSize = c.Get(base + 112, 4);
    if (dataSize > 0 && (desc >> 44 & 1)) shape.copies.push_back(Records(base + 116, numVertices, 4 * (desc & 0xF)));
    const std::size_t particleAt = base + 116 + dataSize;
    const std::size_t particleSize = c.Get(particleAt, 4);
    std::size_t after = particleAt + 4;
    if (particleSize > 0) {
      PositionCopy halves = Records(after, numVertices, 6);
      halves.half = true;
      shape.copies.push_back(halves);
      after += 12 * numVertices + 6 * numTriangles;
    }
    if (type == "BSDynamicTriShape") shape.copies.push_back(Records(after + 4, c.Get(after, 4) / 16, 16));
    if (skin >= 0 && std::size_t(skin) < numBlocks &&
        (typeName(skin) == "NiSkinInstance" || typeName(skin) == "BSDismemberSkinInstance")) {
      const std::size_t partition = c.Get(starts[skin] + 4, 4);
      if (partition < numBlocks && typeName(partition) == "NiSkinPartition") {
        const std::size_t p = starts[partition];
        const std::size_t partitionData = c.Get(p + 4, 4);
        const std::size_t vertexSize = c.Get(p + 8, 4);
        const std::uint64_t partitionDesc = c.Get(p + 12, 8);
        if (partitionData > 0 && vertexSize > 0 && (partitionDesc >> 44 & 1)) {
          shape.copies.push_back(Records(p + 20, partitionData / vertexSize, vertexSize));
        }
      }
    }
    shapes.push_back(shape);
  }
  return c.ok;
}

void ReadPosition(const std::vector<std::uint8_t>& file, const PositionCopy& copy, std::size_t i, float xyz[3]) {
  const std::size_t at = copy.offsets[i];
  for (int axis = 0; axis < 3; ++axis) {
    if (copy.half) {
      xyz[axis] = HalfValue(static_cast<std::uint16_t>(file[at + 2 * axis] | file[at + 2 * axis + 1] << 8));
    } else {
      std::memcpy(&xyz[axis], &file[at + 4 * axis], 4);
    }
  }
}

}  // namespace nif_test

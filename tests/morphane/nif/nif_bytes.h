#pragma once
// Builds mesh files byte by byte for the tests, independently of the library's own writer.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace nif_test {

struct Bytes {
  std::vector<std::uint8_t> data;

  Bytes& U8(std::uint32_t v) {
    data.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Bytes& U16(std::uint32_t v) { return U8(v).U8(v >> 8); }
  Bytes& U32(std::uint32_t v) { return U16(v).U16(v >> 16); }
  Bytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  Bytes& F32(float v) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, 4);
    return U32(raw);
  }
  Bytes& Vec(float x, float y, float z) { return F32(x).F32(y).F32(z); }
  Bytes& Chars(const std::string& text) {
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Str8(const std::string& text) { return U8(text.size()).Chars(text); }
  Bytes& Str32(const std::string& text) { return U32(text.size()).Chars(text); }
  Bytes& Str16(const std::string& text) { return U16(text.size()).Chars(text); }
  Bytes& Append(const Bytes& other) {
    data.insert(data.end(), other.data.begin(), other.data.end());
    return *this;
  }
  std::size_t size() const { return data.size(); }
};

// 38 characters, as the game's files carry them.
inline const std::string VERSION_LINE = "Mesh File Format, Version 20.2.0.7 ...";

struct FixtureBlock {
  std::uint16_t typeIndex;
  Bytes bytes;
  std::uint32_t recordedSize;  // normally bytes.size()
};

FixtureBlock Block(std::uint16_t typeIndex, const Bytes& bytes);

struct FixtureHeader {
  std::string lineEnd = "\n";
  std::uint32_t userVersion = 12;
  std::uint32_t userVersion2 = 83;  // 100: the 2016 edition
  std::string creator = "tester";
  std::string exportInfo1 = "info one";
  std::string exportInfo2 = "info two";
  std::vector<std::string> blockTypes;
  std::vector<std::string> strings;
  std::uint32_t maxStringLength = 33;
  std::uint32_t numGroups = 0;
};

// Header, blocks and the footer `footer`.
Bytes MeshFile(const FixtureHeader& header, const std::vector<FixtureBlock>& blocks,
               const Bytes& footer);
// The footer every save writes.
Bytes StandardFooter();

// Shape node fields with every list given; `properties` only for user version <= 11,
// shader/alpha only above.
struct ShapeFields {
  std::uint32_t nameIndex = 0;
  std::vector<std::int32_t> extraData;
  std::int32_t numExtraDataOverride = 0;  // written instead of extraData.size() when non-zero
  std::vector<std::int32_t> properties;
  std::int32_t dataRef = 1;
  std::vector<std::string> materials;
};
Bytes ShapeBytes(const ShapeFields& fields, std::uint32_t userVersion);

// Geometry with `vertices` vertices and the flags given; list contents are derived from the
// vertex index so any misplaced field shows.
struct DataFields {
  std::uint16_t vertices = 3;
  std::uint8_t hasVertices = 1;
  std::uint16_t vectorFlags = 0x1001;
  std::uint8_t hasNormals = 1;
  std::uint8_t hasColors = 1;
  std::uint8_t hasTriangles = 1;
  std::uint16_t triangles = 1;
  std::vector<std::vector<std::uint16_t>> matchGroups;
};
Bytes DataBytes(const DataFields& fields, std::uint32_t userVersion);

// Corner `corner` of triangle t of DataBytes over `vertices` vertices: consecutive vertices, so
// each triangle differs from the next.
inline std::uint16_t TriangleCorner(std::size_t t, std::size_t corner, std::uint16_t vertices) {
  return vertices == 0 ? 0 : static_cast<std::uint16_t>((t + corner) % vertices);
}

// Vertex i of DataBytes.
inline float VertexCoord(std::size_t i, int axis) { return float(i) * 10.0f + float(axis); }

}  // namespace nif_test

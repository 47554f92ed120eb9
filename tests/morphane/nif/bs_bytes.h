#pragma once
// Builds the 2016 edition's shape, skin instance and skin partition blocks byte by byte for the
// tests, from the format's tables rather than the library's writer.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/morphane/nif/nif_bytes.h"

namespace nif_test {

// Descriptors the game's own files carry.
constexpr std::uint64_t DESC_STATIC = 0x0003B00007650408;   // position, UVs, normals, tangents, colours
constexpr std::uint64_t DESC_SKINNED = 0x0006300065000409;  // position, UVs, colours, skin
constexpr std::uint64_t DESC_HEAD = 0x0046200021000045;     // UVs, colours, skin: no position

FixtureHeader BSHeader(const std::vector<std::string>& types, const std::vector<std::string>& strings);

// Vertex i's record for `desc`: position VertexCoord(i, axis), the other fields derived from i.
Bytes VertexRecord(std::uint64_t desc, std::size_t i);

struct BSShapeFields {
  std::uint32_t nameIndex = 0;
  bool dynamic = false;
  std::int32_t skin = -1;
  std::uint64_t vertexDesc = DESC_STATIC;
  std::uint16_t vertices = 3;
  std::uint16_t triangles = 1;
  bool ownData = true;   // records and triangles in the shape itself
  bool particles = false;  // half-precision copies, one ulp above VertexCoord
  std::int64_t dataSizeChange = 0;     // added to the data size the counts give
  std::int64_t dynamicEntryChange = 0;  // entries beyond (or short of) one per vertex, size to match
  bool triangleOutside = false;        // the last triangle's last corner is `vertices`
};
Bytes BSShapeBytes(const BSShapeFields& fields);

// A NiSkinInstance with no bones leading to `partition`.
Bytes SkinInstanceBytes(std::int32_t partition);

struct PartitionFields {
  std::uint64_t vertexDesc = DESC_SKINNED;
  std::uint16_t records = 3;
  bool data = true;
  std::int64_t vertexSizeChange = 0;  // added to the record size written (the records stay)
  std::int64_t dataSizeChange = 0;
  std::uint16_t triangles = 1;
  bool mapOutside = false;       // the vertex map's last entry is `records`
  bool triangleOutside = false;  // the last triangle's last corner is `records`
  std::uint16_t mapCountChange = 0;  // added to the partition's vertex count (the lists stay)
};
Bytes SkinPartitionBytes(const PartitionFields& fields);

float HalfValue(std::uint16_t half);
// The half nearest `value`, ties to the even one, found by trying every finite half.
std::uint16_t NearestHalf(double value);

}  // namespace nif_test

#include "tests/morphane/nif/bs_bytes.h"

#include <cmath>

namespace nif_test {

namespace {

bool Has(std::uint64_t desc, int bit) { return (desc >> (44 + bit)) & 1; }

void Triangles(Bytes& b, std::uint16_t count, std::uint16_t vertices, bool lastOutside) {
  for (std::size_t t = 0; t < count; ++t) {
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const bool outside = lastOutside && t + 1 == count && corner == 2;
      b.U16(outside ? vertices : TriangleCorner(t, corner, vertices));
    }
  }
}

}  // namespace

FixtureHeader BSHeader(const std::vector<std::string>& types, const std::vector<std::string>& strings) {
  FixtureHeader h;
  h.userVersion2 = 100;
  h.blockTypes = types;
  h.strings = strings;
  return h;
}

Bytes VertexRecord(std::uint64_t desc, std::size_t i) {
  Bytes b;
  const bool tangents = Has(desc, 4);
  if (Has(desc, 0)) {
    b.Vec(VertexCoord(i, 0), VertexCoord(i, 1), VertexCoord(i, 2));
    b.U32(tangents ? 0x3F800000 : 0xA5000000 + i);  // bitangent x, or the word kept as read
  }
  if (Has(desc, 1)) b.U16(0x3800 + i).U16(0x3400 + i);
  if (Has(desc, 3)) {
    b.U8(0x80).U8(0x10 + i).U8(0xFF).U8(0x7F);
    if (tangents) b.U8(0xFF).U8(0x20 + i).U8(0x80).U8(0x7F);
  }
  if (Has(desc, 5)) b.U8(0xFF).U8(0x40 + i).U8(0x80).U8(0xFF);
  if (Has(desc, 6)) b.U16(0x3C00).U16(0).U16(0).U16(0).U8(i).U8(0).U8(0).U8(0);
  if (Has(desc, 8)) b.F32(i % 2);
  return b;
}

Bytes BSShapeBytes(const BSShapeFields& f) {
  Bytes b;
  b.U32(f.nameIndex).U32(0).I32(-1).U32(0x8000E);
  b.Vec(0, 0, -0.5f);
  for (int r = 0; r < 9; ++r) b.F32(r % 4 == 0 ? 1.0f : 0.0f);
  b.F32(1.0f).I32(-1);
  b.Vec(1, 2, 3).F32(99.0f);
  b.I32(f.skin).I32(5).I32(-1);
  b.U32(static_cast<std::uint32_t>(f.vertexDesc)).U32(static_cast<std::uint32_t>(f.vertexDesc >> 32));
  b.U16(f.ownData ? f.triangles : 0).U16(f.vertices);
  const std::size_t recordBytes = 4 * (f.vertexDesc & 0xF);
  const std::int64_t dataSize = f.ownData ? std::int64_t(recordBytes * f.vertices + 6 * f.triangles) : 0;
  b.U32(static_cast<std::uint32_t>(dataSize + f.dataSizeChange));
  if (f.ownData) {
    for (std::size_t i = 0; i < f.vertices; ++i) b.Append(VertexRecord(f.vertexDesc, i));
    Triangles(b, f.triangles, f.vertices, f.triangleOutside);
  }
  const std::uint16_t particleTriangles = f.ownData ? f.triangles : 0;
  b.U32(f.particles ? 6 * f.vertices + 3 * particleTriangles : 0);
  if (f.particles) {
    for (std::size_t i = 0; i < f.vertices; ++i) {
      for (int axis = 0; axis < 3; ++axis) b.U16(NearestHalf(VertexCoord(i, axis)) + 1);
    }
    for (std::size_t i = 0; i < f.vertices; ++i) b.U16(0x3C00).U16(0).U16(0);
    Triangles(b, particleTriangles, f.vertices, false);
  }
  if (f.dynamic) {
    const std::int64_t entries = std::int64_t(f.vertices) + f.dynamicEntryChange;
    b.U32(static_cast<std::uint32_t>(16 * entries));
    for (std::int64_t i = 0; i < entries; ++i) {
      b.Vec(VertexCoord(i, 0), VertexCoord(i, 1), VertexCoord(i, 2)).F32(i == 0 ? -0.75f : 0.0f);
    }
  }
  return b;
}

Bytes SkinInstanceBytes(std::int32_t partition) { return Bytes().I32(-1).I32(partition).I32(0).U32(0); }

Bytes SkinPartitionBytes(const PartitionFields& f) {
  Bytes b;
  const std::size_t recordBytes = 4 * (f.vertexDesc & 0xF);
  const std::int64_t dataSize = f.data ? std::int64_t(recordBytes * f.records) : 0;
  b.U32(1).U32(static_cast<std::uint32_t>(dataSize + f.dataSizeChange));
  b.U32(static_cast<std::uint32_t>(std::int64_t(recordBytes) + f.vertexSizeChange));
  b.U32(static_cast<std::uint32_t>(f.vertexDesc)).U32(static_cast<std::uint32_t>(f.vertexDesc >> 32));
  if (f.data) {
    for (std::size_t i = 0; i < f.records; ++i) b.Append(VertexRecord(f.vertexDesc, i));
  }
  const std::uint16_t nv = f.records;
  b.U16(nv + f.mapCountChange).U16(f.triangles).U16(2).U16(0).U16(4);  // vertices, triangles, bones, strips, weights
  b.U16(0).U16(1);
  b.U8(1);
  for (std::uint16_t i = 0; i < nv; ++i) b.U16(f.mapOutside && i + 1 == nv ? nv : i);
  b.U8(1);
  for (std::uint16_t i = 0; i < nv; ++i) b.F32(1).F32(0).F32(0).F32(0);
  b.U8(1);
  Triangles(b, f.triangles, nv, f.triangleOutside);
  b.U8(1);
  for (std::uint16_t i = 0; i < nv; ++i) b.U8(0).U8(1).U8(0).U8(0);
  b.U8(0).U8(0);
  b.U32(static_cast<std::uint32_t>(f.vertexDesc)).U32(static_cast<std::uint32_t>(f.vertexDesc >> 32));
  Triangles(b, f.triangles, nv, f.triangleOutside);
  return b;
}

float HalfValue(std::uint16_t h) {
  const int exponent = (h >> 10) & 0x1F;
  const int mantissa = h & 0x3FF;
  const double sign = (h & 0x8000) ? -1 : 1;
  if (exponent == 0x1F) return float(mantissa == 0 ? sign * INFINITY : NAN);
  if (exponent == 0) return float(sign * mantissa * std::ldexp(1.0, -24));
  return float(sign * (1024 + mantissa) * std::ldexp(1.0, exponent - 25));
}

std::uint16_t NearestHalf(double value) {
  std::uint16_t best = 0;
  double bestDistance = INFINITY;
  for (std::uint32_t h = 0; h < 0x10000; ++h) {
    if (((h >> 10) & 0x1F) == 0x1F) continue;
    const double distance = std::fabs(double(HalfValue(static_cast<std::uint16_t>(h))) - value);
    if (distance < bestDistance || (distance == bestDistance && (h & 1) == 0 && (best & 1) == 1)) {
      best = static_cast<std::uint16_t>(h);
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace nif_test

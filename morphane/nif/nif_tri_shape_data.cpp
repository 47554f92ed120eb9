#include "morphane/nif/nif_tri_shape_data.h"

namespace {

constexpr std::size_t VECTOR_BYTES = 12;

// Flag bytes count only when they hold exactly 1.
bool IsSet(std::uint8_t flag) { return flag == 1; }

// The geometry's fields in file order; reading and writing both walk this, and every condition is
// evaluated on the values held at that point (just read, or about to be written).
template <class Stream, class Data>
void WalkTriShapeData(Stream& s, Data& d, const NifHeader& header) {
  auto vector = [&](auto& v) { s.Vec3(v); };
  s.I32(d.groupId);
  s.U16(d.numVertices);
  s.U8(d.keepFlags);
  s.U8(d.compressFlags);
  s.U8(d.hasVertices);
  s.List(d.vertices, d.numVertices, VECTOR_BYTES, vector);
  s.U16(d.vectorFlags);
  if (header.userVersion == 12) s.U32(d.materialCrc);
  s.U8(d.hasNormals);
  if (IsSet(d.hasNormals)) {
    s.List(d.normals, d.numVertices, VECTOR_BYTES, vector);
    if ((d.vectorFlags & 0xF000) != 0) {
      s.List(d.tangents, d.numVertices, VECTOR_BYTES, vector);
      s.List(d.bitangents, d.numVertices, VECTOR_BYTES, vector);
    }
  }
  s.Vec3(d.center);
  s.F32(d.radius);
  s.U8(d.hasVertexColors);
  if (IsSet(d.hasVertexColors)) {
    s.List(d.vertexColors, d.numVertices, 16, [&](auto& color) { s.Color(color); });
  }
  if (d.vectorFlags != 0) s.List(d.uvs, d.numVertices, 8, [&](auto& uv) { s.Uv(uv); });
  s.U16(d.consistencyFlags);
  s.I32(d.additionalData);
  s.U16(d.numTriangles);
  s.U32(d.numTrianglePoints);
  s.U8(d.hasTriangles);
  if (IsSet(d.hasTriangles)) {
    s.List(d.triangles, d.numTriangles, 6, [&](auto& triangle) { s.Tri(triangle); });
  }
  s.U16(d.numMatchGroups);
  s.List(d.matchGroups, d.numMatchGroups, 2, [&](auto& group) {
    s.U16(group.count);
    s.List(group.indices, group.count, 2, [&](auto& index) { s.U16(index); });
  });
}

}  // namespace

void NifTriShapeData::Read(NifReader& stream, const NifHeader& header) {
  WalkTriShapeData(stream, *this, header);
}

void NifTriShapeData::Write(NifWriter& stream, const NifHeader& header) const {
  WalkTriShapeData(stream, *this, header);
}

#include "morphane/nif/nif_tri_shape_data.h"

namespace {

// Flag bytes count only when they hold exactly 1.
bool IsSet(std::uint8_t flag) { return flag == 1; }

// The geometry's fields in file order; reading and writing both walk this, and every condition is
// evaluated on the values held at that point (just read, or about to be written).
template <class Stream, class Data>
void WalkTriShapeData(Stream& s, Data& d, const NifHeader& header) {
  s.I32(d.groupId);
  s.U16(d.numVertices);
  s.U8(d.keepFlags);
  s.U8(d.compressFlags);
  s.U8(d.hasVertices);
  s.PlainList(d.vertices, d.numVertices);
  s.U16(d.vectorFlags);
  if (header.userVersion == 12) s.U32(d.materialCrc);
  s.U8(d.hasNormals);
  if (IsSet(d.hasNormals)) {
    s.PlainList(d.normals, d.numVertices);
    if ((d.vectorFlags & 0xF000) != 0) {
      s.PlainList(d.tangents, d.numVertices);
      s.PlainList(d.bitangents, d.numVertices);
    }
  }
  s.Vec3(d.center);
  s.F32(d.radius);
  s.U8(d.hasVertexColors);
  if (IsSet(d.hasVertexColors)) {
    s.PlainList(d.vertexColors, d.numVertices);
  }
  if (d.vectorFlags != 0) s.PlainList(d.uvs, d.numVertices);
  s.U16(d.consistencyFlags);
  s.I32(d.additionalData);
  s.U16(d.numTriangles);
  s.U32(d.numTrianglePoints);
  s.U8(d.hasTriangles);
  if (IsSet(d.hasTriangles)) {
    s.PlainList(d.triangles, d.numTriangles);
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

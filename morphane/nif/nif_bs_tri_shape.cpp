#include "morphane/nif/nif_bs_tri_shape.h"

namespace {

constexpr std::size_t TRIANGLE_BYTES = 6;
constexpr std::size_t DYNAMIC_ENTRY_BYTES = 16;

template <class Stream, class List>
void WalkTriangles(Stream& s, List& triangles, std::uint64_t count, std::uint64_t numVertices) {
  s.List(triangles, count, TRIANGLE_BYTES, [&](auto& t) {
    s.Tri(t);
    s.Require(t.a < numVertices && t.b < numVertices && t.c < numVertices);
  });
}

// The shape's fields in file order; reading and writing both walk this. Counts, sizes and the
// descriptor come from downloaded files, so every relation between them is checked before a list
// is read by them.
template <class Stream, class Shape>
void WalkBSTriShape(Stream& s, Shape& d, const NifHeader& header) {
  WalkAVObject(s, d, header);
  s.Vec3(d.boundCenter);
  s.F32(d.boundRadius);
  s.I32(d.skin);
  s.I32(d.shaderProperty);
  s.I32(d.alphaProperty);
  s.U64(d.vertexDesc);
  s.U16(d.numTriangles);
  s.U16(d.numVertices);
  s.U32(d.dataSize);
  if (d.dataSize > 0) {
    const std::size_t recordBytes = VertexRecordBytes(d.vertexDesc);
    s.Require(VertexDescFits(d.vertexDesc) && (recordBytes > 0 || d.numVertices == 0));
    s.Require(d.dataSize == std::uint64_t{recordBytes} * d.numVertices + TRIANGLE_BYTES * d.numTriangles);
    const std::uint32_t attributes = VertexAttributes(d.vertexDesc);
    s.List(d.vertices, d.numVertices, recordBytes, [&](auto& v) { WalkBSVertex(s, v, attributes); });
    WalkTriangles(s, d.triangles, d.numTriangles, d.numVertices);
  }
  s.U32(d.particleDataSize);
  if (d.particleDataSize > 0) {
    auto halves = [&](auto& three) {
      for (auto& half : three) s.U16(half);
    };
    s.List(d.particleVertices, d.numVertices, 6, halves);
    s.List(d.particleNormals, d.numVertices, 6, halves);
    WalkTriangles(s, d.particleTriangles, d.numTriangles, d.numVertices);
  }
  if (d.IsDynamic()) {
    s.U32(d.dynamicDataSize);
    s.Require(d.dynamicDataSize == DYNAMIC_ENTRY_BYTES * d.numVertices);
    s.List(d.dynamicVertices, d.dynamicDataSize / DYNAMIC_ENTRY_BYTES, DYNAMIC_ENTRY_BYTES, [&](auto& entry) {
      for (auto& value : entry) s.F32(value);
    });
  }
}

}  // namespace

void NifBSTriShape::Read(NifReader& stream, const NifHeader& header) {
  WalkBSTriShape(stream, *this, header);
  TakeName(header);
}

void NifBSTriShape::Write(NifWriter& stream, const NifHeader& header) const {
  WalkBSTriShape(stream, *this, header);
}

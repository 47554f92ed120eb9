#include "morphane/nif/nif_skin_partition.h"

namespace {

constexpr std::size_t TRIANGLE_BYTES = 6;
constexpr std::size_t SHORTEST_PART_BYTES = 24;  // counts, five flags and bytes, the descriptor

bool IsSet(std::uint8_t flag) { return flag != 0; }

template <class Stream, class Part>
void WalkPart(Stream& s, Part& p) {
  auto u16 = [&](auto& value) { s.U16(value); };
  auto triangle = [&](auto& t) { s.Tri(t); };
  s.U16(p.numVertices);
  s.U16(p.numTriangles);
  s.U16(p.numBones);
  s.U16(p.numStrips);
  s.U16(p.numWeightsPerVertex);
  const std::uint64_t perVertex = std::uint64_t{p.numVertices} * p.numWeightsPerVertex;
  s.List(p.bones, p.numBones, 2, u16);
  s.U8(p.hasVertexMap);
  if (IsSet(p.hasVertexMap)) s.List(p.vertexMap, p.numVertices, 2, u16);
  s.U8(p.hasVertexWeights);
  if (IsSet(p.hasVertexWeights)) s.List(p.vertexWeights, perVertex, 4, [&](auto& w) { s.F32(w); });
  s.List(p.stripLengths, p.numStrips, 2, u16);
  s.U8(p.hasFaces);
  if (IsSet(p.hasFaces) && p.numStrips != 0) {
    std::size_t strip = 0;
    s.List(p.strips, p.numStrips, 1, [&](auto& indices) {
      const std::uint16_t length = strip < p.stripLengths.size() ? p.stripLengths[strip] : 0;
      ++strip;
      s.List(indices, length, 2, u16);
    });
  } else if (IsSet(p.hasFaces)) {
    s.List(p.triangles, p.numTriangles, TRIANGLE_BYTES, triangle);
  }
  s.U8(p.hasBoneIndices);
  if (IsSet(p.hasBoneIndices)) s.List(p.boneIndices, perVertex, 1, [&](auto& i) { s.U8(i); });
  s.U8(p.lodLevel);
  s.U8(p.globalVB);
  s.U64(p.vertexDesc);
  s.List(p.trianglesCopy, p.numTriangles, TRIANGLE_BYTES, triangle);
}

// The block's fields in file order; reading and writing both walk this. The record size must be
// the one the descriptor lays out, and the data a whole number of records.
template <class Stream, class Partition>
void WalkSkinPartition(Stream& s, Partition& d) {
  s.U32(d.numPartitions);
  s.U32(d.dataSize);
  s.U32(d.vertexSize);
  s.U64(d.vertexDesc);
  if (d.dataSize > 0) {
    s.Require(VertexDescFits(d.vertexDesc) && d.vertexSize == VertexRecordBytes(d.vertexDesc));
    s.Require(d.vertexSize > 0 && d.dataSize % d.vertexSize == 0);
    const std::uint32_t attributes = VertexAttributes(d.vertexDesc);
    s.List(d.vertexData, d.RecordCount(), d.vertexSize, [&](auto& v) { WalkBSVertex(s, v, attributes); });
  }
  s.List(d.partitions, d.numPartitions, SHORTEST_PART_BYTES, [&](auto& part) { WalkPart(s, part); });
}

}  // namespace

void NifSkinPartition::Read(NifReader& stream, const NifHeader& /*header*/) { WalkSkinPartition(stream, *this); }

void NifSkinPartition::Write(NifWriter& stream, const NifHeader& /*header*/) const {
  WalkSkinPartition(stream, *this);
}

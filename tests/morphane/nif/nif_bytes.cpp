#include "tests/morphane/nif/nif_bytes.h"

namespace nif_test {

// The recorded size starts out true, but is kept apart from the bytes so that a test can make the
// two disagree.
FixtureBlock Block(std::uint16_t typeIndex, const Bytes& bytes) {
  return {typeIndex, bytes, static_cast<std::uint32_t>(bytes.size())};
}

Bytes MeshFile(const FixtureHeader& h, const std::vector<FixtureBlock>& blocks, const Bytes& footer) {
  Bytes b;
  b.Chars(VERSION_LINE).Chars(h.lineEnd);
  b.U32(0x14020007).U8(1).U32(h.userVersion).U32(blocks.size()).U32(h.userVersion2);
  b.Str8(h.creator).Str8(h.exportInfo1).Str8(h.exportInfo2);
  b.U16(h.blockTypes.size());
  for (const std::string& type : h.blockTypes) b.Str32(type);
  for (const FixtureBlock& block : blocks) b.U16(block.typeIndex);
  for (const FixtureBlock& block : blocks) b.U32(block.recordedSize);
  b.U32(h.strings.size()).U32(h.maxStringLength);
  for (const std::string& text : h.strings) b.Str32(text);
  b.U32(h.numGroups);
  for (std::uint32_t g = 0; g < h.numGroups; ++g) b.U32(100 + g);
  for (const FixtureBlock& block : blocks) b.Append(block.bytes);
  return b.Append(footer);
}

Bytes StandardFooter() { return Bytes().U32(1).U32(0); }

Bytes ShapeBytes(const ShapeFields& f, std::uint32_t userVersion) {
  Bytes b;
  b.U32(f.nameIndex);
  // A non-zero override writes a count that need not match the references after it; zero means the
  // true count.
  b.I32(f.numExtraDataOverride != 0 ? f.numExtraDataOverride : std::int32_t(f.extraData.size()));
  for (std::int32_t ref : f.extraData) b.I32(ref);
  b.I32(-1);             // controller
  b.U16(0x000E).U16(0x0001);  // flags halves
  b.Vec(1.5f, 2.5f, 3.5f);
  // Entries 0, 4 and 8 are the diagonal, giving an identity rotation.
  for (int r = 0; r < 9; ++r) b.F32(r % 4 == 0 ? 1.0f : 0.0f);
  b.F32(1.25f);
  // Files up to user version 11 carry a property list here; later ones have two extra references
  // at the end of the block instead.
  if (userVersion <= 11) {
    b.U32(f.properties.size());
    for (std::int32_t ref : f.properties) b.I32(ref);
  }
  b.I32(-1);  // collision
  b.I32(f.dataRef);
  b.I32(7);   // skin instance
  b.U32(f.materials.size());
  for (const std::string& m : f.materials) b.Str16(m);
  // The per-material numbers follow after all the names, not next to each name.
  for (std::size_t m = 0; m < f.materials.size(); ++m) b.U32(0x1000 + m);
  b.U32(0);  // active material
  b.U8(1);   // dirty
  if (userVersion > 11) b.I32(8).I32(9);
  return b;
}

Bytes DataBytes(const DataFields& f, std::uint32_t userVersion) {
  Bytes b;
  b.I32(0).U16(f.vertices).U8(0).U8(0).U8(f.hasVertices);
  for (std::size_t i = 0; i < f.vertices; ++i) b.Vec(VertexCoord(i, 0), VertexCoord(i, 1), VertexCoord(i, 2));
  b.U16(f.vectorFlags);
  if (userVersion == 12) b.U32(0xC0FFEE);
  b.U8(f.hasNormals);
  if (f.hasNormals == 1) {
    for (std::size_t i = 0; i < f.vertices; ++i) b.Vec(0, 0, 1);
    if (f.vectorFlags & 0xF000) {
      for (std::size_t i = 0; i < f.vertices; ++i) b.Vec(1, 0, 0);
      for (std::size_t i = 0; i < f.vertices; ++i) b.Vec(0, 1, 0);
    }
  }
  b.Vec(5, 6, 7).F32(42.0f);
  b.U8(f.hasColors);
  if (f.hasColors == 1) {
    for (std::size_t i = 0; i < f.vertices; ++i) b.F32(1).F32(0.5f).F32(0.25f).F32(1);
  }
  if (f.vectorFlags != 0) {
    for (std::size_t i = 0; i < f.vertices; ++i) b.F32(float(i) / 8).F32(0.75f);
  }
  b.U16(0x4000).I32(-1);
  b.U16(f.triangles).U32(3u * f.triangles).U8(f.hasTriangles);
  if (f.hasTriangles == 1) {
    for (std::size_t t = 0; t < f.triangles; ++t) {
      for (std::size_t corner = 0; corner < 3; ++corner) b.U16(TriangleCorner(t, corner, f.vertices));
    }
  }
  b.U16(f.matchGroups.size());
  for (const auto& group : f.matchGroups) {
    b.U16(group.size());
    for (std::uint16_t index : group) b.U16(index);
  }
  return b;
}

}  // namespace nif_test

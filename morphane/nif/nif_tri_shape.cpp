#include "morphane/nif/nif_tri_shape.h"

#include <cstdint>

namespace {

// Shape nodes of user version 11 and below list their properties; later ones name a shader and an
// alpha property instead.
bool HasPropertyList(const NifHeader& header) { return header.userVersion <= 11; }

// The shape node's fields in file order; reading and writing both walk this.
template <class Stream, class Shape>
void WalkTriShape(Stream& s, Shape& d, const NifHeader& header) {
  s.U32(d.nameIndex);
  s.I32(d.numExtraData);
  const std::uint64_t extraCount = d.numExtraData > 0 ? static_cast<std::uint64_t>(d.numExtraData) : 0;
  s.List(d.extraData, extraCount, 4, [&](auto& ref) { s.I32(ref); });
  s.I32(d.controller);
  s.U16(d.flags[0]);
  s.U16(d.flags[1]);
  s.Vec3(d.translation);
  for (auto& value : d.rotation) s.F32(value);
  s.F32(d.scale);
  if (HasPropertyList(header)) {
    s.U32(d.numProperties);
    s.List(d.properties, d.numProperties, 4, [&](auto& ref) { s.I32(ref); });
  }
  s.I32(d.collisionObject);
  s.I32(d.dataRef);
  s.I32(d.skinInstance);
  s.U32(d.numMaterials);
  s.List(d.materialNames, d.numMaterials, 2, [&](auto& text) { s.String16(text); });
  s.List(d.materialExtraData, d.numMaterials, 4, [&](auto& value) { s.U32(value); });
  s.U32(d.activeMaterial);
  s.U8(d.dirtyFlag);
  if (!HasPropertyList(header)) {
    s.I32(d.shaderProperty);
    s.I32(d.alphaProperty);
  }
}

}  // namespace

void NifTriShape::Read(NifReader& stream, const NifHeader& header) {
  WalkTriShape(stream, *this, header);
  // A name index outside the table (the all-ones value among them) gives the shape no name.
  name = nameIndex < header.strings.size() ? header.strings[nameIndex] : std::string();
}

void NifTriShape::Write(NifWriter& stream, const NifHeader& header) const {
  WalkTriShape(stream, *this, header);
}

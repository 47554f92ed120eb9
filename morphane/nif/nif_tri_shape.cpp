#include "morphane/nif/nif_tri_shape.h"

namespace {

// The shape node's fields in file order; reading and writing both walk this.
template <class Stream, class Shape>
void WalkTriShape(Stream& s, Shape& d, const NifHeader& header) {
  WalkAVObject(s, d, header);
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
  TakeName(header);
}

void NifTriShape::Write(NifWriter& stream, const NifHeader& header) const {
  WalkTriShape(stream, *this, header);
}

#pragma once
// A shape node of the 2011 edition: its name, placement and the block numbers of its geometry, skin
// and properties.
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/nif_av_object.h"
#include "morphane/nif/nif_header.h"
#include "morphane/nif/nif_stream.h"

struct NifTriShape : NifAVObject {
  NifTriShape() { kind = NifBlockKind::TriShape; }

  NifRef dataRef = -1;  // the shape's geometry
  NifRef skinInstance = -1;
  std::uint32_t numMaterials = 0;
  std::vector<std::string> materialNames;
  std::vector<std::uint32_t> materialExtraData;
  std::uint32_t activeMaterial = 0;
  std::uint8_t dirtyFlag = 0;
  NifRef shaderProperty = -1;  // user version > 11 only
  NifRef alphaProperty = -1;   // user version > 11 only

  void Read(NifReader& stream, const NifHeader& header);
  void Write(NifWriter& stream, const NifHeader& header) const;
};

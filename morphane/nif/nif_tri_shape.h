#pragma once
// A shape node: its name, placement and the block numbers of its geometry, skin and properties.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/nif_block.h"
#include "morphane/nif/nif_header.h"
#include "morphane/nif/nif_stream.h"
#include "morphane/nif/vector3.h"

// Block numbers referring to other blocks; -1 refers to none.
using NifRef = std::int32_t;

struct NifTriShape : NifBlock {
  NifTriShape() { kind = NifBlockKind::TriShape; }

  std::uint32_t nameIndex = 0;  // into the header's string table
  std::string name;             // in memory only: the table entry, or empty when outside it
  std::int32_t numExtraData = 0;
  std::vector<NifRef> extraData;  // none when numExtraData <= 0
  NifRef controller = -1;
  std::array<std::uint16_t, 2> flags{};  // low half first
  Vector3 translation;
  std::array<float, 9> rotation{};  // three rows of three
  float scale = 1.0f;
  std::uint32_t numProperties = 0;  // user version <= 11 only
  std::vector<NifRef> properties;   // user version <= 11 only
  NifRef collisionObject = -1;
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

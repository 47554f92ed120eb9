#pragma once
// The part every shape node starts with, in both editions: its name, placement, extra data and
// collision object.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/nif_block.h"
#include "morphane/nif/nif_header.h"
#include "morphane/nif/vector3.h"

// Block numbers referring to other blocks; -1 refers to none.
using NifRef = std::int32_t;

struct NifAVObject : NifBlock {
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

  // The name the string table gives the node's index; outside the table (the all-ones value
  // among them) it has none.
  void TakeName(const NifHeader& header) {
    name = nameIndex < header.strings.size() ? header.strings[nameIndex] : std::string();
  }
};

// Shape nodes of user version 11 and below list their properties; later ones name a shader and an
// alpha property after their geometry instead.
inline bool HasPropertyList(const NifHeader& header) { return header.userVersion <= 11; }

// The node's fields in file order; reading and writing both walk this.
template <class Stream, class Node>
void WalkAVObject(Stream& s, Node& d, const NifHeader& header) {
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
}

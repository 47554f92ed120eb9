#pragma once
// One vertex record of the 2016 edition's shapes and skin partitions. Its fields follow the 64-bit
// vertex descriptor: the attribute flags in bits 44-55 say which fields are there, the low nibbles
// give the record's size and each field's offset in 4-byte units.
#include <array>
#include <cstddef>
#include <cstdint>

#include "morphane/nif/vector3.h"

// Attribute flags, as they stand in the descriptor's bits 44-55.
constexpr std::uint32_t VERTEX_HAS_POSITION = 0x001;
constexpr std::uint32_t VERTEX_HAS_UVS = 0x002;
constexpr std::uint32_t VERTEX_HAS_NORMALS = 0x008;
constexpr std::uint32_t VERTEX_HAS_TANGENTS = 0x010;
constexpr std::uint32_t VERTEX_HAS_COLORS = 0x020;
constexpr std::uint32_t VERTEX_IS_SKINNED = 0x040;
constexpr std::uint32_t VERTEX_HAS_EYE_DATA = 0x100;

std::uint32_t VertexAttributes(std::uint64_t vertexDesc);
// The record's length as its attributes lay it out.
std::size_t VertexRecordBytes(std::uint64_t vertexDesc);
// The size and every offset the descriptor records agree with the layout of its attributes.
bool VertexDescFits(std::uint64_t vertexDesc);

struct NifBSVertex {
  Vector3 position;               // always 32-bit floats in this edition
  float bitangentX = 0.0f;        // with tangents
  std::uint32_t unusedWord = 0;   // without tangents: not zero in real files, kept as read
  std::array<std::uint16_t, 2> uv{};  // half floats
  std::array<std::uint8_t, 3> normal{};  // each byte b stands for b / 255 * 2 - 1
  std::uint8_t bitangentY = 0;
  std::array<std::uint8_t, 3> tangent{};
  std::uint8_t bitangentZ = 0;
  std::array<std::uint8_t, 4> color{};
  std::array<std::uint16_t, 4> boneWeights{};  // half floats
  std::array<std::uint8_t, 4> boneIndices{};
  float eyeData = 0.0f;
};

// The record's fields in file order for the attributes `a`; reading and writing both walk this.
template <class Stream, class Vertex>
void WalkBSVertex(Stream& s, Vertex& v, std::uint32_t a) {
  if (a & VERTEX_HAS_POSITION) {
    s.Vec3(v.position);
    if (a & VERTEX_HAS_TANGENTS) {
      s.F32(v.bitangentX);
    } else {
      s.U32(v.unusedWord);
    }
  }
  if (a & VERTEX_HAS_UVS) {
    for (auto& half : v.uv) s.U16(half);
  }
  if (a & VERTEX_HAS_NORMALS) {
    for (auto& byte : v.normal) s.U8(byte);
    s.U8(v.bitangentY);
    if (a & VERTEX_HAS_TANGENTS) {
      for (auto& byte : v.tangent) s.U8(byte);
      s.U8(v.bitangentZ);
    }
  }
  if (a & VERTEX_HAS_COLORS) {
    for (auto& byte : v.color) s.U8(byte);
  }
  if (a & VERTEX_IS_SKINNED) {
    for (auto& half : v.boneWeights) s.U16(half);
    for (auto& index : v.boneIndices) s.U8(index);
  }
  if (a & VERTEX_HAS_EYE_DATA) s.F32(v.eyeData);
}

#include "morphane/nif/nif_bs_vertex.h"

namespace {

// The descriptor's nibble `index` (0 = record size, 2 = UVs, 4 = normals, ...) in bytes.
std::size_t NibbleBytes(std::uint64_t vertexDesc, int index) {
  return 4 * static_cast<std::size_t>((vertexDesc >> (4 * index)) & 0xF);
}

constexpr int UV_NIBBLE = 2;
constexpr int NORMAL_NIBBLE = 4;
constexpr int TANGENT_NIBBLE = 5;
constexpr int COLOR_NIBBLE = 6;
constexpr int SKIN_NIBBLE = 7;
constexpr int EYE_NIBBLE = 9;

}  // namespace

std::uint32_t VertexAttributes(std::uint64_t vertexDesc) {
  return static_cast<std::uint32_t>((vertexDesc >> 44) & 0xFFF);
}

std::size_t VertexRecordBytes(std::uint64_t vertexDesc) {
  const std::uint32_t a = VertexAttributes(vertexDesc);
  std::size_t bytes = 0;
  if (a & VERTEX_HAS_POSITION) bytes += 16;
  if (a & VERTEX_HAS_UVS) bytes += 4;
  if (a & VERTEX_HAS_NORMALS) bytes += (a & VERTEX_HAS_TANGENTS) ? 8 : 4;
  if (a & VERTEX_HAS_COLORS) bytes += 4;
  if (a & VERTEX_IS_SKINNED) bytes += 12;
  if (a & VERTEX_HAS_EYE_DATA) bytes += 4;
  return bytes;
}

bool VertexDescFits(std::uint64_t vertexDesc) {
  const std::uint32_t a = VertexAttributes(vertexDesc);
  std::size_t at = (a & VERTEX_HAS_POSITION) ? 16 : 0;
  bool fits = true;
  auto field = [&](std::uint32_t flag, int nibble, std::size_t length) {
    if (!(a & flag)) return;
    fits = fits && NibbleBytes(vertexDesc, nibble) == at;
    at += length;
  };
  field(VERTEX_HAS_UVS, UV_NIBBLE, 4);
  field(VERTEX_HAS_NORMALS, NORMAL_NIBBLE, 4);
  if (a & VERTEX_HAS_NORMALS) field(VERTEX_HAS_TANGENTS, TANGENT_NIBBLE, 4);
  field(VERTEX_HAS_COLORS, COLOR_NIBBLE, 4);
  field(VERTEX_IS_SKINNED, SKIN_NIBBLE, 12);
  field(VERTEX_HAS_EYE_DATA, EYE_NIBBLE, 4);
  return fits && at == VertexRecordBytes(vertexDesc) && NibbleBytes(vertexDesc, 0) == at;
}

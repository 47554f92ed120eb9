#pragma once
// A shape's geometry: vertices, normals, tangents, colours, texture coordinates and triangles.
#include <cstdint>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/nif_block.h"
#include "morphane/nif/nif_header.h"
#include "morphane/nif/nif_stream.h"
#include "morphane/nif/nif_tri_shape.h"
#include "morphane/nif/vector3.h"

struct NifTriShapeData : NifBlock {
  NifTriShapeData() { kind = NifBlockKind::TriShapeData; }

  std::int32_t groupId = 0;
  std::uint16_t numVertices = 0;  // the length of every per-vertex list present
  std::uint8_t keepFlags = 0;
  std::uint8_t compressFlags = 0;
  std::uint8_t hasVertices = 1;
  std::vector<Vector3> vertices;
  std::uint16_t vectorFlags = 0;   // non-zero: one set of UVs; & 0xF000: tangents with the normals
  std::uint32_t materialCrc = 0;   // user version 12 only
  std::uint8_t hasNormals = 0;     // 1: normals present
  std::vector<Vector3> normals;
  std::vector<Vector3> tangents;
  std::vector<Vector3> bitangents;
  Vector3 center;
  float radius = 0.0f;
  std::uint8_t hasVertexColors = 0;  // 1: colours present
  std::vector<Color4> vertexColors;
  std::vector<TexCoord> uvs;
  std::uint16_t consistencyFlags = 0;
  NifRef additionalData = -1;
  std::uint16_t numTriangles = 0;
  std::uint32_t numTrianglePoints = 0;
  std::uint8_t hasTriangles = 0;  // 1: triangles present
  std::vector<Triangle> triangles;
  std::uint16_t numMatchGroups = 0;
  std::vector<MatchGroup> matchGroups;

  void Read(NifReader& stream, const NifHeader& header);
  void Write(NifWriter& stream, const NifHeader& header) const;
};

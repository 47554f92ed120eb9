#pragma once
// A shape of the 2016 edition (`BSTriShape`, and `BSDynamicTriShape` for heads): the node part, its
// bounds and references, and the vertex records and triangles it holds itself. A skinned shape
// holds none; its vertices are in its skin partition. A dynamic one keeps its positions in a list
// of its own.
#include <array>
#include <cstdint>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/nif_av_object.h"
#include "morphane/nif/nif_bs_vertex.h"
#include "morphane/nif/nif_header.h"
#include "morphane/nif/nif_stream.h"

struct NifBSTriShape : NifAVObject {
  NifBSTriShape() { kind = NifBlockKind::BSTriShape; }
  bool IsDynamic() const { return kind == NifBlockKind::BSDynamicTriShape; }

  Vector3 boundCenter;
  float boundRadius = 0.0f;
  NifRef skin = -1;  // a skin instance, which leads to the skin partition
  NifRef shaderProperty = -1;
  NifRef alphaProperty = -1;
  std::uint64_t vertexDesc = 0;
  std::uint16_t numTriangles = 0;
  std::uint16_t numVertices = 0;
  std::uint32_t dataSize = 0;  // bytes of `vertices` and `triangles`; 0: neither is there
  std::vector<NifBSVertex> vertices;
  std::vector<Triangle> triangles;
  std::uint32_t particleDataSize = 0;  // non-zero: the three particle lists are there
  std::vector<std::array<std::uint16_t, 3>> particleVertices;  // half floats
  std::vector<std::array<std::uint16_t, 3>> particleNormals;   // half floats
  std::vector<Triangle> particleTriangles;
  std::uint32_t dynamicDataSize = 0;  // dynamic shapes only: 16 bytes per entry
  std::vector<std::array<float, 4>> dynamicVertices;  // x, y, z and a fourth value kept as read

  void Read(NifReader& stream, const NifHeader& header);
  void Write(NifWriter& stream, const NifHeader& header) const;
};

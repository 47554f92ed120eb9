#pragma once
// Smooth closed surfaces swept around a vertical axis: the building block of the generated body
// parts. Rows go from bottom to top, each row a ring of vertices.
#include <cstdint>
#include <functional>

#include "morphane/nif/nif_tri_shape_data.h"

namespace meshgen {

struct LatheProfile {
  // Half-widths across x and y at height fraction t (0 bottom, 1 top).
  std::function<float(float t)> radiusX;
  std::function<float(float t)> radiusY;
  Vector3 base;         // axis position at t = 0
  float height = 1.0f;  // axis length
};

// Exactly `vertexCount` vertices (a last, partial ring takes the remainder) with normals,
// tangents, bitangents, one UV set and the triangles of every complete quad. Vertex colours are
// added, white and opaque, when `withColors` is set.
NifTriShapeData MakeLathe(const LatheProfile& profile, std::uint32_t vertexCount, bool withColors);

// Centre and radius of a sphere holding every vertex.
void FitBounds(NifTriShapeData& geometry);

}  // namespace meshgen

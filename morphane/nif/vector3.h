#pragma once
// Positions, normals and per-vertex offsets of a mesh, and a sparse set of offsets by vertex index.
#include <cstdint>
#include <map>

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Vertex index (ascending) -> offset from the base position.
using DiffSet = std::map<std::int32_t, Vector3>;

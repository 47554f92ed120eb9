#pragma once
// Normals for display, recomputed from the triangles as the shape moves (the written meshes keep
// the normals they came with).
#include <cstdint>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/vector3.h"

// Per vertex, the first vertex at exactly its position (itself when it is the first). A UV seam
// splits one point of a surface into several vertices; they are shaded as one.
std::vector<std::uint32_t> SamePositionGroups(const std::vector<Vector3>& positions);

// Per vertex, the unit sum of the normals of the triangles around it, each weighted by its area;
// with `groups` (SamePositionGroups of the positions) the sum runs over the triangles around every
// vertex of the group. A vertex no triangle with an area reaches gets +z. Triangles naming a vertex
// that does not exist are left out.
void ComputeVertexNormals(const std::vector<Vector3>& positions, const std::vector<Triangle>& triangles,
                          std::vector<Vector3>& normals, const std::vector<std::uint32_t>* groups = nullptr);

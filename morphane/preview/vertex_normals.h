#pragma once
// Normals for display, recomputed from the triangles as the shape moves (the written meshes keep
// the normals they came with).
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/vector3.h"

// Per vertex, the unit sum of the normals of the triangles around it, each weighted by its area.
// A vertex no triangle with an area reaches gets +z. Triangles naming a vertex that does not exist
// are left out.
void ComputeVertexNormals(const std::vector<Vector3>& positions, const std::vector<Triangle>& triangles,
                          std::vector<Vector3>& normals);

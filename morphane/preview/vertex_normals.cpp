#include "morphane/preview/vertex_normals.h"

#include <cmath>

void ComputeVertexNormals(const std::vector<Vector3>& positions, const std::vector<Triangle>& triangles,
                          std::vector<Vector3>& normals) {
  normals.assign(positions.size(), Vector3{});
  for (const Triangle& t : triangles) {
    if (t.a >= positions.size() || t.b >= positions.size() || t.c >= positions.size()) continue;
    const Vector3& p = positions[t.a];
    const Vector3& q = positions[t.b];
    const Vector3& r = positions[t.c];
    const float ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
    const float vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
    // The cross product's length is twice the area: larger triangles count for more.
    const Vector3 face{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    for (std::uint16_t index : {t.a, t.b, t.c}) {
      Vector3& n = normals[index];
      n.x += face.x;
      n.y += face.y;
      n.z += face.z;
    }
  }
  for (Vector3& n : normals) {
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0 && std::isfinite(length)) n = {n.x / length, n.y / length, n.z / length};
    else n = {0, 0, 1};
  }
}

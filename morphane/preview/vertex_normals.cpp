#include "morphane/preview/vertex_normals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <tuple>

std::vector<std::uint32_t> SamePositionGroups(const std::vector<Vector3>& positions) {
  std::vector<std::uint32_t> order(positions.size());
  std::iota(order.begin(), order.end(), 0u);
  // Exactly the same bits: positions a seam split are copies of one another.
  auto bits = [&](std::uint32_t i) {
    std::uint32_t x, y, z;
    std::memcpy(&x, &positions[i].x, 4);
    std::memcpy(&y, &positions[i].y, 4);
    std::memcpy(&z, &positions[i].z, 4);
    return std::tuple{x, y, z};
  };
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return bits(a) < bits(b); });
  std::vector<std::uint32_t> first(positions.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const bool starts = k == 0 || bits(order[k]) != bits(order[k - 1]);
    first[order[k]] = starts ? order[k] : first[order[k - 1]];
  }
  return first;
}

void ComputeVertexNormals(const std::vector<Vector3>& positions, const std::vector<Triangle>& triangles,
                          std::vector<Vector3>& normals, const std::vector<std::uint32_t>* groups) {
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
  if (groups && groups->size() == normals.size()) {
    for (std::size_t i = 0; i < normals.size(); ++i) {
      const std::uint32_t head = (*groups)[i];
      if (head == i) continue;
      normals[head].x += normals[i].x;
      normals[head].y += normals[i].y;
      normals[head].z += normals[i].z;
    }
    for (std::size_t i = 0; i < normals.size(); ++i) normals[i] = normals[(*groups)[i]];
  }
  for (Vector3& n : normals) {
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0 && std::isfinite(length)) n = {n.x / length, n.y / length, n.z / length};
    else n = {0, 0, 1};
  }
}

/*
 * Builds the vertices and triangles of a surface from a profile that gives its half-widths by
 * height. MakeLathe picks a ring size, samples SurfacePoint for positions and, by small
 * differences, for directions, then joins neighbouring rows with triangles and finishes with
 * FitBounds. FitBounds can also be called alone, and has to be after vertices are moved or added,
 * since the stored sphere does not follow them.
 */
#include "tools/meshgen/lathe_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace meshgen {
namespace {

constexpr std::uint16_t UVS_AND_TANGENTS = 0x1001;
constexpr std::uint16_t STATIC_CONSISTENCY = 0x4000;
constexpr std::uint32_t MAX_TRIANGLES = 0xFFFF;

Vector3 Normalized(Vector3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector, as where the radius shrinks to nothing, has no direction; returning a fixed one
  // avoids dividing by zero.
  if (length <= 0.0f) return {0.0f, 0.0f, 1.0f};
  return {v.x / length, v.y / length, v.z / length};
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 SurfacePoint(const LatheProfile& p, float t, float angle) {
  return {p.base.x + p.radiusX(t) * std::cos(angle), p.base.y + p.radiusY(t) * std::sin(angle),
          p.base.z + p.height * t};
}

}  // namespace

NifTriShapeData MakeLathe(const LatheProfile& profile, std::uint32_t vertexCount, bool withColors) {
  NifTriShapeData g;
  const std::uint32_t count = std::min<std::uint32_t>(vertexCount, 0xFFFF);
  // A ring near the square root of the count keeps rows and columns about equal in number. For
  // 3000 vertices the root is 54.8, so a ring has 55, and rounding up gives 55 rows: 54 full ones
  // and a last one of 30. At least 3 are needed to enclose an axis. A count of 0 gives no rows and
  // an empty shape.
  const std::uint32_t ring = std::clamp<std::uint32_t>(
      static_cast<std::uint32_t>(std::lround(std::sqrt(double(count)))), 3, 255);
  const std::uint32_t rows = (count + ring - 1) / ring;
  const float step = 1e-3f;

  g.numVertices = static_cast<std::uint16_t>(count);
  g.vectorFlags = UVS_AND_TANGENTS;
  g.hasNormals = 1;
  g.hasVertexColors = withColors ? 1 : 0;
  g.consistencyFlags = STATIC_CONSISTENCY;
  g.hasTriangles = 1;
  for (std::uint32_t index = 0; index < count; ++index) {
    const std::uint32_t row = index / ring;
    const std::uint32_t column = index % ring;
    // A single row has no bottom or top, so it sits at mid-height, which also avoids dividing by
    // zero.
    const float t = rows > 1 ? float(row) / float(rows - 1) : 0.5f;
    const float angle = 2.0f * std::numbers::pi_v<float> * float(column) / float(ring);
    const Vector3 p = SurfacePoint(profile, t, angle);
    const Vector3 around = SurfacePoint(profile, t, angle + step);
    // Clamping to the ends of the profile makes the difference one-sided in the first and last
    // rows, so the radius functions are never asked for a t outside 0 to 1.
    const Vector3 up = SurfacePoint(profile, std::min(t + step, 1.0f), angle);
    const Vector3 down = SurfacePoint(profile, std::max(t - step, 0.0f), angle);
    const Vector3 tangent = Normalized({around.x - p.x, around.y - p.y, around.z - p.z});
    const Vector3 bitangent = Normalized({up.x - down.x, up.y - down.y, up.z - down.z});
    g.vertices.push_back(p);
    // Tangent cross bitangent points outwards: at angle 0 they are roughly +y and +z, whose
    // product is +x. Swapping them would turn the normals inwards.
    g.normals.push_back(Normalized(Cross(tangent, bitangent)));
    g.tangents.push_back(tangent);
    g.bitangents.push_back(bitangent);
    g.uvs.push_back({float(column) / float(ring), 1.0f - t});
    if (withColors) g.vertexColors.push_back({1.0f, 1.0f, 1.0f, 1.0f});
  }
  auto exists = [&](std::uint32_t row, std::uint32_t column) { return row * ring + column < count; };
  for (std::uint32_t row = 0; row + 1 < rows; ++row) {
    for (std::uint32_t column = 0; column < ring; ++column) {
      const std::uint32_t next = (column + 1) % ring;
      // A partial top row does not close around.
      const bool complete = exists(row + 1, ring - 1);
      if (!exists(row + 1, column) || !exists(row + 1, next) || (next == 0 && !complete)) continue;
      const auto at = [&](std::uint32_t r, std::uint32_t c) { return std::uint16_t(r * ring + c); };
      // The triangle count is stored in 16 bits, so pairs stop at 65534 triangles. The break
      // leaves only this row, but every later row meets the same test at its first quad that
      // exists.
      if (g.triangles.size() + 2 > MAX_TRIANGLES) break;
      // Both triangles run in the same direction around the quad, so their winding agrees with the
      // outward normals.
      g.triangles.push_back({at(row, column), at(row, next), at(row + 1, next)});
      g.triangles.push_back({at(row, column), at(row + 1, next), at(row + 1, column)});
    }
  }
  g.numTriangles = static_cast<std::uint16_t>(g.triangles.size());
  g.numTrianglePoints = 3u * g.numTriangles;
  FitBounds(g);
  return g;
}

// Takes the middle of the bounding box as centre, then the distance to the farthest vertex as
// radius. The sphere holds everything but need not be the smallest possible. Without vertices the
// previous bounds stay.
void FitBounds(NifTriShapeData& g) {
  if (g.vertices.empty()) return;
  Vector3 low = g.vertices.front();
  Vector3 high = low;
  for (const Vector3& v : g.vertices) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
  g.center = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  float radius = 0.0f;
  for (const Vector3& v : g.vertices) {
    const float dx = v.x - g.center.x, dy = v.y - g.center.y, dz = v.z - g.center.z;
    radius = std::max(radius, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  g.radius = radius;
}

}  // namespace meshgen

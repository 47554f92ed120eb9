#include "tools/meshgen/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/meshgen/lathe_geometry.h"
#include "tools/meshgen/mesh_assembler.h"

namespace meshgen {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// A bell curve that is 1 at `at` and has fallen to about 0.37 one `width` away.
float Bump(float t, float at, float width) {
  const float d = (t - at) / width;
  return std::exp(-d * d);
}

// A standing figure about 120 units tall: hips, waist, chest, neck and head as one surface.
LatheProfile BodyProfile() {
  LatheProfile p;
  p.radiusX = [](float t) {
    // The sine at t = 1 can come out slightly below zero in float, and a negative base with a
    // fractional exponent would give NaN, hence the max. The half-width is about 4 at both ends
    // and 14 at mid-height; the bumps widen it around 0.62 and narrow it around 0.85.
    return 4.0f + 10.0f * std::pow(std::max(0.0f, std::sin(PI * t)), 0.6f) + 3.0f * Bump(t, 0.62f, 0.06f) -
           2.5f * Bump(t, 0.85f, 0.03f);
  };
  // The function is captured by value, because `p` is gone once the profile has been returned.
  p.radiusY = [rx = p.radiusX](float t) { return 0.7f * rx(t); };
  p.base = {0.0f, 0.0f, 0.0f};
  p.height = 120.0f;
  return p;
}

// Spans heights 58 to 72, beside the body at x = 24. The constant terms keep the ends from
// shrinking to a point.
LatheProfile HandsProfile() {
  LatheProfile p;
  p.radiusX = [](float t) { return 0.4f + 1.6f * std::sin(PI * t); };
  p.radiusY = [](float t) { return 0.3f + 0.9f * std::sin(PI * t); };
  p.base = {24.0f, 0.0f, 58.0f};
  p.height = 14.0f;
  return p;
}

LatheProfile FeetProfile() {
  LatheProfile p;
  p.radiusX = [](float t) { return 0.5f + 2.5f * std::sin(PI * t); };
  p.radiusY = [](float t) { return 0.8f + 4.0f * std::sin(PI * t); };
  p.base = {5.0f, 2.0f, -2.0f};
  p.height = 8.0f;
  return p;
}

// The position in the list matters: it has nine entries, and the "_s" texture has to stay at index
// 7.
std::vector<std::string> Textures(const std::string& part) {
  const std::string folder = "textures\\actors\\character\\generated\\";
  return {folder + part + ".dds", folder + part + "_msn.dds", folder + part + "_sk.dds", "", "", "",
          "", folder + part + "_s.dds", ""};
}

NifTriShapeData BodyGeometry(const MeshOptions& options) {
  return MakeLathe(BodyProfile(), options.bodyVertices, true);
}

// Adds `count` vertices beside the last one, with every per-vertex list kept the same length.
void AppendVertices(NifTriShapeData& g, std::uint32_t count) {
  // Stops at 65535 vertices, the most the 16-bit count can hold. Each new vertex is 0.5 above the
  // one before, so two extras after a last height of 120 lie at 120.5 and 121. No triangle uses
  // them.
  for (std::uint32_t k = 0; k < count && g.vertices.size() < 0xFFFF; ++k) {
    Vector3 p = g.vertices.empty() ? Vector3{} : g.vertices.back();
    p.z += 0.5f;
    g.vertices.push_back(p);
    g.normals.push_back(g.normals.empty() ? Vector3{0, 0, 1} : g.normals.back());
    g.tangents.push_back(g.tangents.empty() ? Vector3{1, 0, 0} : g.tangents.back());
    g.bitangents.push_back(g.bitangents.empty() ? Vector3{0, 1, 0} : g.bitangents.back());
    g.uvs.push_back(g.uvs.empty() ? TexCoord{} : g.uvs.back());
    if (g.hasVertexColors == 1) g.vertexColors.push_back({1.0f, 1.0f, 1.0f, 1.0f});
  }
  g.numVertices = static_cast<std::uint16_t>(g.vertices.size());
}

// Hands and feet are left out when their count is 0; the body is added whatever its count.
void AddBodyParts(MeshAssembler& assembler, const MeshOptions& options) {
  assembler.AddShape(options.bodyName, BodyGeometry(options), Textures("body"));
  if (options.handVertices > 0) {
    assembler.AddShape(options.handsName, MakeLathe(HandsProfile(), options.handVertices, false),
                       Textures("hands"));
  }
  if (options.feetVertices > 0) {
    assembler.AddShape(options.feetName, MakeLathe(FeetProfile(), options.feetVertices, false),
                       Textures("feet"));
  }
}

}  // namespace

NifFile MakeBodyMesh(const MeshOptions& options) {
  MeshAssembler assembler(options.userVersion, options.bsTriShapes);
  AddBodyParts(assembler, options);
  return assembler.Finish();
}

std::vector<Vector3> DeformedPositions(const MeshOptions& options, const DeformedCopy& copy) {
  const NifTriShapeData body = BodyGeometry(options);
  const LatheProfile profile = BodyProfile();
  std::vector<Vector3> positions = body.vertices;
  const float span = copy.bandHigh - copy.bandLow;
  // A band of zero or negative width skips the loop, which avoids dividing by zero and returns the
  // body's positions unchanged.
  for (std::size_t i = 0; i < positions.size() && span > 0.0f; ++i) {
    const float t = (positions[i].z - profile.base.z) / profile.height;
    if (t <= copy.bandLow || t >= copy.bandHigh) continue;
    // The weight rises from 0 at the band's edges to 1 in its middle, so the deformed part joins
    // the rest without a step. With band 0.2 to 0.6, a vertex at height 48 has t = 0.4 and moves
    // by the full amount, while one at height 36 has t = 0.3 and moves by about 0.71 of it.
    const float weight = std::sin(PI * (t - copy.bandLow) / span);
    const Vector3& n = body.normals[i];
    positions[i].x += weight * (copy.inflate * n.x + copy.shift.x);
    positions[i].y += weight * (copy.inflate * n.y + copy.shift.y);
    positions[i].z += weight * (copy.inflate * n.z + copy.shift.z);
  }
  return positions;
}

NifFile MakeDeformedCopies(const MeshOptions& options, const std::vector<DeformedCopy>& copies) {
  MeshAssembler assembler(options.userVersion, options.bsTriShapes);
  AddBodyParts(assembler, options);
  for (const DeformedCopy& copy : copies) {
    NifTriShapeData geometry = BodyGeometry(options);
    geometry.vertices = DeformedPositions(options, copy);
    AppendVertices(geometry, copy.extraVertices);
    FitBounds(geometry);
    assembler.AddShape(copy.name, std::move(geometry), Textures("body"));
  }
  return assembler.Finish();
}

}  // namespace meshgen

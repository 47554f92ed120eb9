#pragma once
// Writes plausible game meshes for examples, fixtures and benchmarks: a root node, a body, hands
// and feet as triangle shapes (vertices, normals, tangents, UVs, colours, triangles), each with a
// shader property and texture set carried as raw blocks; and meshes holding deformed copies of
// the body beside it, for deriving slider data. Either edition's form. Shape names are given as
// text (UTF-8) and written in the program's code page.
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/nif_file.h"
#include "morphane/nif/vector3.h"

namespace meshgen {

struct MeshOptions {
  std::uint32_t userVersion = 12;     // 12 as the game ships; 11 gives the older shape layout
  // The 2016 edition's form: skinned BSTriShape shapes whose vertices are in skin partitions.
  bool bsTriShapes = false;
  std::string bodyName = "BaseShape";
  std::uint32_t bodyVertices = 3000;  // at most 65535
  std::string handsName = "Hands";
  std::uint32_t handVertices = 400;   // 0: no hands shape
  std::string feetName = "Feet";
  std::uint32_t feetVertices = 400;   // 0: no feet shape
};

// A copy of the body with its own name. Vertices whose height lies in the band (0 = feet,
// 1 = top of the head) move `inflate` units along their normal and by `shift`, fading out
// smoothly towards the band's ends; the rest keep the body's positions exactly.
struct DeformedCopy {
  std::string name;
  float inflate = 0.0f;
  Vector3 shift;
  float bandLow = 0.0f;
  float bandHigh = 1.0f;
  std::uint32_t extraVertices = 0;  // more vertices than the body: a copy that cannot be compared
};

// The body, hands and feet as in `options`.
NifFile MakeBodyMesh(const MeshOptions& options);

// MakeBodyMesh, followed by one shape per entry of `copies`, in order.
NifFile MakeDeformedCopies(const MeshOptions& options, const std::vector<DeformedCopy>& copies);

// The positions a copy's shape holds, computed from the body's own vertices and normals (what
// MakeDeformedCopies stores), so callers can state expected offsets without reading the mesh.
std::vector<Vector3> DeformedPositions(const MeshOptions& options, const DeformedCopy& copy);

}  // namespace meshgen

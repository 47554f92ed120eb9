// Feeds arbitrary bytes to the mesh loader, of either edition. Whatever loads must encode, load
// again and encode to the same bytes; the shape operations must hold up on whatever was decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/nif_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NifFile mesh;
  if (mesh.LoadBytes(data, size) != NIF_OK) {
    if (!mesh.blocks.empty() || mesh.header.numBlocks != 0) __builtin_trap();
    return 0;
  }
  std::vector<std::uint8_t> encoded;
  if (!mesh.Encode(encoded)) __builtin_trap();
  NifFile reloaded;
  if (reloaded.LoadBytes(encoded.data(), encoded.size()) != NIF_OK) __builtin_trap();
  std::vector<std::uint8_t> again;
  if (!reloaded.Encode(again) || again != encoded) __builtin_trap();

  std::vector<std::string> names;
  mesh.GetShapeNames(names);
  for (const std::string& name : names) {
    std::vector<Vector3> vertices;
    if (!mesh.GetVertices(name, vertices)) continue;
    // The 2016 edition's triangles were checked against the vertex list when loaded.
    std::vector<Triangle> triangles;
    const NifAVObject* shape = mesh.FindShape(name);
    if (mesh.GetTriangles(name, triangles) && shape->kind != NifBlockKind::TriShape) {
      for (const Triangle& t : triangles) {
        if (t.a >= vertices.size() || t.b >= vertices.size() || t.c >= vertices.size()) __builtin_trap();
      }
    }
    for (Vector3& v : vertices) v.x += 1.0f;
    mesh.SetVertices(name, vertices);
    DiffSet diff;
    const std::int32_t result = reloaded.CalcShapeDiff(name, &vertices, diff);
    if (result != 0 || diff.size() > vertices.size()) __builtin_trap();
  }
  return 0;
}

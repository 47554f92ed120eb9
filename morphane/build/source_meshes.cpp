#include "morphane/build/source_meshes.h"

void ReadSourceMeshes(const std::string& path, SourceMeshes& meshes) {
  meshes.path = path;
  meshes.result = meshes.small.Load(path);
  if (meshes.result == NIF_OK) meshes.big = meshes.small;
}

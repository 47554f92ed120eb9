#pragma once
// A body's source mesh read ahead of its build (while its slider data is read, say): the two
// documents the bodies start from, both made on the reading thread, the second a copy into the
// memory the file was read through.
#include <cstdint>
#include <string>

#include "morphane/nif/nif_file.h"

struct SourceMeshes {
  std::string path;  // as the build names its source mesh (SourceMeshPath)
  std::int32_t result = NIF_CANNOT_OPEN;  // of NifFile::Load
  NifFile small;
  NifFile big;
};

// Loads the mesh at `path`; when it loads, both documents hold it.
void ReadSourceMeshes(const std::string& path, SourceMeshes& meshes);

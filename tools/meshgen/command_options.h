#pragma once
// The meshgen command line: which mesh to write, where, and with which shapes.
#include <string>
#include <vector>

#include "tools/meshgen/mesh_builder.h"

namespace meshgen {

struct CommandOptions {
  bool copiesMesh = false;  // "copies": the body followed by deformed copies
  std::string outputPath;
  MeshOptions mesh;
  std::vector<DeformedCopy> copies;
};

// False, with `error` naming the argument at fault, when the arguments do not parse.
bool ParseCommandOptions(const std::vector<std::string>& args, CommandOptions& options,
                         std::string& error);

extern const char* const USAGE;

}  // namespace meshgen

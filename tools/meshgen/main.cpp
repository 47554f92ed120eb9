// meshgen: writes a generated body mesh, or one with deformed copies of the body, to a file.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/meshgen/command_options.h"
#include "tools/meshgen/mesh_builder.h"

// Returns 0 on success or help, 1 when the file cannot be written and 2 for bad arguments.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help is handled before parsing, which would refuse it as an unknown mode; it is recognised
  // only as the first argument.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(meshgen::USAGE, stdout);
    return 0;
  }
  meshgen::CommandOptions options;
  std::string error;
  if (!meshgen::ParseCommandOptions(args, options, error)) {
    std::fprintf(stderr, "meshgen: %s\n%s", error.c_str(), meshgen::USAGE);
    return 2;
  }
  // The mesh is built completely in memory, and only Save touches the output path.
  const NifFile mesh = options.copiesMesh ? meshgen::MakeDeformedCopies(options.mesh, options.copies)
                                          : meshgen::MakeBodyMesh(options.mesh);
  if (mesh.Save(options.outputPath) != NIF_OK) {
    std::fprintf(stderr, "meshgen: cannot write %s\n", options.outputPath.c_str());
    return 1;
  }
  return 0;
}

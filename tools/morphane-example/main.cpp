// morphane-example: writes morphane's example working folder (or a large one for measuring).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/morphane-example/workspace.h"

namespace {

constexpr const char* USAGE =
    "usage: morphane-example FOLDER [--large BODY_VERTICES SLIDERS]\n"
    "  Writes a complete morphane working folder into FOLDER: Config.xml, SliderSets, SliderPresets,\n"
    "  ShapeData (meshes and slider data), the generator mesh and the GameData folders the bodies go\n"
    "  to. With --large: one outfit VelquinBody with that many body vertices and sliders.\n";

}  // namespace

int main(int argc, char** argv) {
  // The folder comes first in both forms, so the long form is exactly five arguments including the
  // program name. Everything else gets the usage text and exit code 2.
  const bool large = argc == 5 && std::string(argv[2]) == "--large";
  if (argc != 2 && !large) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  morphane_example::Workspace workspace = morphane_example::ExampleWorkspace();
  if (large) {
    const long vertices = std::strtol(argv[3], nullptr, 10);
    const long sliders = std::strtol(argv[4], nullptr, 10);
    // Text without a leading number is read as 0 and fails the lower bounds. Checking before the
    // casts below means they cannot change a value; 65535 is the limit MeshOptions states for a
    // body.
    if (vertices < 3 || vertices > 65535 || sliders < 1 || sliders > 1000) {
      std::fprintf(stderr, "morphane-example: BODY_VERTICES must be 3 to 65535 and SLIDERS 1 to 1000\n");
      return 2;
    }
    workspace = morphane_example::LargeWorkspace(static_cast<std::uint32_t>(vertices), static_cast<int>(sliders));
  }
  std::string error;
  // Exit code 1 means writing failed, as opposed to 2 for bad arguments; `error` then holds the
  // reason.
  if (!morphane_example::WriteWorkspace(argv[1], workspace, error)) {
    std::fprintf(stderr, "morphane-example: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

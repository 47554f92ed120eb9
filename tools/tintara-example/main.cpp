// Writes tintara's example working folder: tintara-example DESTINATION [--auto-head-fix]
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/tintara-example/workspace.h"

// Exit status 0 means the folder was written, 1 that writing failed and 2 that the arguments were
// wrong.
int main(int argc, char** argv) {
  // The strcmp runs only when argc is 3, so argv[2] exists by then.
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--auto-head-fix") != 0)) {
    std::fprintf(stderr,
                 "usage: tintara-example DESTINATION [--auto-head-fix]\n"
                 "  writes an example working folder for tintara into DESTINATION;\n"
                 "  --auto-head-fix makes its Config.xml start the automatic neck seam fix\n");
    return 2;
  }
  std::string destination = argv[1];
  // Past the check above, argc is 2 or 3, and 3 means the flag matched.
  if (!example::WriteWorkspace(destination, argc == 3)) {
    std::fprintf(stderr, "tintara-example: could not write the example into %s\n", destination.c_str());
    return 1;
  }
  return 0;
}

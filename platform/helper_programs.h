#pragma once
// Programs a program starts are found from its own location, never through a path compiled in:
// beside it in a build folder, below ../libexec/PACKAGE/ in an installed tree.
#include <string>
#include <vector>

namespace platform {

// Where the helper may lie, in the order looked at; empty when the program's own path is unknown.
std::vector<std::string> HelperProgramPlaces(const std::string& helper, const std::string& package);
// The first of those places that can be run, or the empty string.
std::string FindHelperProgram(const std::string& helper, const std::string& package);

}  // namespace platform

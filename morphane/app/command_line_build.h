#pragma once
// morphane --build and --build-all: the window's loading, preset and body build for one outfit
// or many, without any window.
#include <ostream>

#include "morphane/app/command_line.h"

// Prints the files written to `out`, and what failed to `errors` (with progress and a summary
// when more than one outfit is built); 0 when every outfit was built, 1 otherwise.
int RunCommandLineBuild(const CommandLine& line, std::ostream& out, std::ostream& errors);

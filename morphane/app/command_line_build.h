#pragma once
// morphane --build: the window's loading, preset and body build without showing any window.
#include <ostream>

#include "morphane/app/command_line.h"

// Prints the two files written to `out`, or what failed to `errors`; 0 on success, 1 on failure.
// Uses the window system's headless model, so it runs without a display.
int RunCommandLineBuild(const CommandLine& line, std::ostream& out, std::ostream& errors);

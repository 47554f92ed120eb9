#pragma once
// morphane --list and --list-presets: what there is to build, one name per line.
#include <ostream>

#include "morphane/app/command_line.h"

// 0 listed (perhaps nothing), 1 no slider set files or no such outfit.
int RunCommandLineList(const CommandLine& line, std::ostream& out, std::ostream& errors);

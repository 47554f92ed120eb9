#pragma once
// The command line of morphane. A plain start (no arguments) opens the window; --build runs the
// same loading, preset and body build without any window, for machines without a display.
#include <string>
#include <vector>

struct CommandLine {
  enum class Mode { Window, Build, Help, Invalid };
  Mode mode = Mode::Window;
  std::string outfit;
  std::string preset;  // empty: the preset every set load applies
  bool toCurrentFolder = false;
  std::string error;  // for Invalid: what is wrong, naming the argument
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
std::string CommandLineHelp();

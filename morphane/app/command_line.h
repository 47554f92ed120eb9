#pragma once
// The command line of morphane. A plain start (no arguments) opens the window; --build and
// --build-all run the same loading, preset and body build without any window, for machines
// without a display and for rebuilding many outfits at once; --list and --list-presets say what
// there is to build.
#include <string>
#include <vector>

struct CommandLine {
  enum class Mode { Window, Build, List, ListPresets, Help, Invalid };
  Mode mode = Mode::Window;
  std::vector<std::string> outfits;  // Build: the outfits named; ListPresets: the one outfit
  bool buildAll = false;             // Build: every outfit of the working folder
  std::string preset;                // empty: the preset every set load applies
  bool toCurrentFolder = false;
  unsigned jobs = 0;  // outfits built at once; 0: one per processor
  std::string error;  // for Invalid: what is wrong, naming the argument
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
std::string CommandLineHelp();

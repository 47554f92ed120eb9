#pragma once
// Building many outfits at once, each as picking it in a freshly started window and pressing the
// create button would build it alone: every outfit has its own documents, the slider data files
// they share are read once, and the outfits build on several threads. No window is made.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "morphane/app/outfit_state.h"

// One outfit of a build and what became of it.
struct OutfitBuild {
  enum class Outcome { Built, NoSuchPreset, Conflict, BuildFailed };

  std::string name;  // as the set files spell it
  OutfitState state;
  std::vector<std::string> outputs;  // the two files it writes; none when its output path is refused
  std::vector<std::string> outputKeys;  // platform::SavedFileKey of each output
  std::int64_t sourceBytes = 0;         // the size of its source mesh (0 when there is none)
  Outcome outcome = Outcome::Built;
  std::string conflictPath;  // Conflict: the file another outfit writes too
  std::string conflictWith;  // Conflict: that outfit
  int result = BUILD_OK;     // BuildFailed: what BuildBodyMeshes returned
  BodyBuildReport report;
};

struct OutfitBuildOptions {
  std::string preset;  // as the command line gave it; empty: the start preset only
  bool toCurrentFolder = false;
  unsigned jobs = 1;
  // Told of each outfit once it is done, one at a time, in the order they finish.
  std::function<void(const OutfitBuild&)> finished;
};

// Loads every outfit from the set files read into `library`, refuses those whose outputs coincide
// (before anything is written), then builds the rest, those of the largest source meshes first. An
// outfit that fails changes nothing for the others.
void BuildOutfits(std::vector<OutfitBuild>& builds, const std::map<std::string, std::string>& config,
                  const SliderSetLibrary& library, const OutfitBuildOptions& options);

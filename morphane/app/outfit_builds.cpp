#include "morphane/app/outfit_builds.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "morphane/app/command_line_names.h"
#include "morphane/build/body_paths.h"
#include "morphane/sliders/preset_store.h"
#include "platform/files.h"
#include "platform/parallel.h"

namespace {

constexpr std::size_t DATA_READING_THREADS = 4;

// The sets' slider data files are read on `threads` threads first; the loads then find them read.
void LoadSets(OutfitState& outfit, const SliderSetLibrary& library, const std::string& name,
              const std::string& shapeDataPath, unsigned threads) {
  outfit.setShapes.clear();
  const auto found = library.matches.find(name);
  if (found == library.matches.end()) return;
  const std::vector<SliderSetDef>& matches = found->second;
  std::vector<std::string> paths;
  for (const SliderSetDef& set : matches) {
    for (const SliderDef& slider : set.sliders) {
      for (const SliderDataFileDef& file : slider.dataFiles) {
        paths.push_back(SliderDataPath(shapeDataPath, set.setFolder, file.fileName));
      }
    }
  }
  platform::ForEachInParallel(paths.size(), threads, [&](std::size_t p) { outfit.diffs.cache->Load(paths[p]); });
  for (const SliderSetDef& set : matches) LoadSliderSet(outfit, set, shapeDataPath, SliderRows::Hidden);
}

// The window loads the start outfit first and keeps its slider data and base shapes when another
// outfit is picked; an outfit built here gets them too, so it comes out as the window builds it.
void LoadAsPicked(OutfitState& outfit, const SliderSetLibrary& library, const std::string& name,
                  const std::string& shapeDataPath, unsigned threads) {
  LoadPresetFiles(START_OUTFIT, outfit.sliders.presets);
  LoadSets(outfit, library, START_OUTFIT, shapeDataPath, threads);
  if (name == START_OUTFIT) return;
  outfit.sliders.Clear();
  LoadPresetFiles(name, outfit.sliders.presets);
  LoadSets(outfit, library, name, shapeDataPath, threads);
}

void Load(OutfitBuild& build, const std::map<std::string, std::string>& config, const SliderSetLibrary& library,
          const OutfitBuildOptions& options, unsigned threads) {
  const auto shapeData = config.find("ShapeDataPath");
  LoadAsPicked(build.state, library, build.name, shapeData == config.end() ? std::string() : shapeData->second,
               threads);
  if (!options.preset.empty()) {
    std::vector<std::string> presetNames;
    build.state.sliders.presets.GetNames(presetNames);
    const std::string* preset = FindName(presetNames, options.preset);
    if (!preset) {
      build.outcome = OutfitBuild::Outcome::NoSuchPreset;
      return;
    }
    build.state.sliders.ApplyPreset(*preset);
  }
  const BodyBuildInput input = OutfitBuildInput(build.state, config, options.toCurrentFolder);
  std::string base;
  if (BodyOutputBase(input.toCurrentFolder, input.skyrimDataPath, input.outputPath, input.outputFile, base)) {
    build.outputs = {base + SMALL_BODY_SUFFIX, base + BIG_BODY_SUFFIX};
  }
}

void RefuseConflicts(std::vector<OutfitBuild>& builds) {
  std::map<std::string, std::size_t> writers;  // written file -> the first outfit writing it
  for (std::size_t b = 0; b < builds.size(); ++b) {
    if (builds[b].outcome != OutfitBuild::Outcome::Built) continue;
    for (const std::string& output : builds[b].outputs) {
      const auto [first, isNew] = writers.try_emplace(platform::SavedFileKey(output), b);
      if (isNew || first->second == b) continue;
      for (const auto& [one, other] : {std::pair{first->second, b}, std::pair{b, first->second}}) {
        if (builds[one].outcome == OutfitBuild::Outcome::Conflict) continue;
        builds[one].outcome = OutfitBuild::Outcome::Conflict;
        builds[one].conflictPath = output;
        builds[one].conflictWith = builds[other].name;
      }
    }
  }
}

}  // namespace

void BuildOutfits(std::vector<OutfitBuild>& builds, const std::map<std::string, std::string>& config,
                  const SliderSetLibrary& library, const OutfitBuildOptions& options) {
  const std::shared_ptr<SliderDataCache> cache = std::make_shared<SliderDataCache>();
  for (OutfitBuild& build : builds) build.state.diffs.cache = cache;
  // Threads left over by the outfits read their data files; past a few, each new thread's memory
  // arena costs more than its reading gains (measured: 4 threads beat 15 on one 60-slider build).
  const std::size_t leftOver = options.jobs / std::max<std::size_t>(1, builds.size());
  const auto threadsEach = static_cast<unsigned>(std::clamp<std::size_t>(leftOver, 1, DATA_READING_THREADS));
  platform::ForEachInParallel(builds.size(), options.jobs,
                              [&](std::size_t b) { Load(builds[b], config, library, options, threadsEach); });
  RefuseConflicts(builds);
  std::mutex reporting;
  platform::ForEachInParallel(builds.size(), options.jobs, [&](std::size_t b) {
    OutfitBuild& build = builds[b];
    if (build.outcome == OutfitBuild::Outcome::Built) {
      build.result = BuildBodyMeshes(OutfitBuildInput(build.state, config, options.toCurrentFolder),
                                     build.state.diffs, build.report);
      if (build.result != BUILD_OK) build.outcome = OutfitBuild::Outcome::BuildFailed;
    }
    if (!options.finished) return;
    std::lock_guard<std::mutex> held(reporting);
    options.finished(build);
  });
}

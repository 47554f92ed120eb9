#include "morphane/app/outfit_builds.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <numeric>

#include "morphane/app/command_line_names.h"
#include "morphane/app/load_config.h"
#include "morphane/build/body_paths.h"
#include "morphane/sliders/preset_store.h"
#include "platform/files.h"
#include "platform/parallel.h"

namespace {

// Past several threads, each new thread's memory arena costs more than its reading gains (one
// 60-slider build, measured: 8 threads 7.7-9.0 ms, 4 threads 9.1-9.4 ms, 15 threads 7.9-8.2 ms for
// more processor time).
constexpr unsigned DATA_READING_THREADS = 8;

// Where the threads allow, the sets' slider data files are read on several threads first; the
// loads then find them read.
void LoadSets(OutfitState& outfit, const SliderSetLibrary& library, const std::string& name,
              const std::string& shapeDataPath) {
  outfit.setShapes.clear();
  const auto found = library.matches.find(name);
  if (found == library.matches.end()) return;
  const std::vector<SliderSetDef>& matches = found->second;
  if (platform::ThreadsAvailable(DATA_READING_THREADS) > 1) {
    std::vector<std::string> paths;
    for (const SliderSetDef& set : matches) {
      for (const SliderDef& slider : set.sliders) {
        for (const SliderDataFileDef& file : slider.dataFiles) {
          paths.push_back(SliderDataPath(shapeDataPath, set.setFolder, file.fileName));
        }
      }
    }
    platform::ForEachInParallel(paths.size(), DATA_READING_THREADS,
                                [&](std::size_t p) { outfit.diffs.cache->Load(paths[p]); });
  }
  for (const SliderSetDef& set : matches) LoadSliderSet(outfit, set, shapeDataPath, SliderRows::Hidden);
}

// The source mesh an outfit's build reads: its last set's, as loading its sets leaves it; empty for
// a name the set files do not hold.
std::string SourcePath(const SliderSetLibrary& library, const std::string& name, const std::string& shapeDataPath) {
  const auto found = library.matches.find(name);
  if (found == library.matches.end() || found->second.empty()) return {};
  const SliderSetDef& set = found->second.back();
  return SourceMeshPath(shapeDataPath, set.setFolder, set.sourceFile);
}

// What a window holds when it has started: the start outfit with its presets and sets.
void LoadStart(OutfitState& outfit, const SliderSetLibrary& library, const std::string& shapeDataPath) {
  LoadPresetFiles(START_OUTFIT, outfit.sliders.presets);
  LoadSets(outfit, library, START_OUTFIT, shapeDataPath);
}

// The window keeps the start outfit's slider data and base shapes when another outfit is picked;
// an outfit built here starts from a copy of the started window's outfit and gets them too, so it
// comes out as the window builds it.
void LoadAsPicked(OutfitState& outfit, const OutfitState& started, const SliderSetLibrary& library,
                  const std::string& name, const std::string& shapeDataPath) {
  outfit = started;
  if (name == START_OUTFIT) return;
  outfit.sliders.Clear();
  LoadPresetFiles(name, outfit.sliders.presets);
  LoadSets(outfit, library, name, shapeDataPath);
}

void Load(OutfitBuild& build, const OutfitState& started, const std::map<std::string, std::string>& config,
          const SliderSetLibrary& library, const OutfitBuildOptions& options) {
  LoadAsPicked(build.state, started, library, build.name, ConfigValue(config, "ShapeDataPath"));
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
  // Found here, on the outfits' threads, rather than one after another in the comparison.
  for (const std::string& output : build.outputs) build.outputKeys.push_back(platform::SavedFileKey(output));
  platform::FileStamp source;
  if (platform::GetFileStamp(SourceMeshPath(input.shapeDataPath, input.setFolder, input.sourceFile), source)) {
    build.sourceBytes = source.size;
  }
}

// The larger an outfit's source mesh, the longer it builds: the largest start first, so no long
// build is left to run alone at the end while the other threads have nothing to do.
std::vector<std::size_t> LargestFirst(const std::vector<OutfitBuild>& builds) {
  std::vector<std::size_t> order(builds.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return builds[a].sourceBytes > builds[b].sourceBytes; });
  return order;
}

void RefuseConflicts(std::vector<OutfitBuild>& builds) {
  std::map<std::string, std::size_t> writers;  // written file -> the first outfit writing it
  for (std::size_t b = 0; b < builds.size(); ++b) {
    if (builds[b].outcome != OutfitBuild::Outcome::Built) continue;
    for (std::size_t k = 0; k < builds[b].outputs.size(); ++k) {
      const std::string& output = builds[b].outputs[k];
      const auto [first, isNew] = writers.try_emplace(builds[b].outputKeys[k], b);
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
  // Every outfit starts from a copy of one started window, loaded once (as a loop of one, so it
  // reads its data files on no more threads than the batch has); the copies share its cache, so
  // each data file is read once.
  // An outfit built alone has its source mesh read meanwhile, beside the start outfit's loading.
  OutfitState started;
  std::shared_ptr<SourceMeshes> source;
  const std::string sourcePath =
      builds.size() == 1 ? SourcePath(library, builds.front().name, ConfigValue(config, "ShapeDataPath")) : std::string();
  if (!sourcePath.empty()) source = std::make_shared<SourceMeshes>();
  platform::ForEachInParallel(source ? 2 : 1, options.jobs, [&](std::size_t job) {
    if (job == 0) {
      LoadStart(started, library, ConfigValue(config, "ShapeDataPath"));
    } else {
      ReadSourceMeshes(sourcePath, *source);
    }
  });
  platform::ForEachInParallel(builds.size(), options.jobs,
                              [&](std::size_t b) { Load(builds[b], started, config, library, options); });
  RefuseConflicts(builds);
  const std::vector<std::size_t> order = LargestFirst(builds);
  std::mutex reporting;
  platform::ForEachInParallel(order.size(), options.jobs, [&](std::size_t k) {
    OutfitBuild& build = builds[order[k]];
    if (build.outcome == OutfitBuild::Outcome::Built) {
      BodyBuildInput input = OutfitBuildInput(build.state, config, options.toCurrentFolder);
      input.source = source;
      build.result = BuildBodyMeshes(input, build.state.diffs, build.report);
      if (build.result != BUILD_OK) build.outcome = OutfitBuild::Outcome::BuildFailed;
    }
    if (!options.finished) return;
    std::lock_guard<std::mutex> held(reporting);
    options.finished(build);
  });
}

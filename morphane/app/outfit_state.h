#pragma once
// What loading an outfit fills and a body build reads: the slider panel with its presets, the
// slider data, the set's base shapes and paths. The window's application object holds one; a
// command-line build makes one per outfit, without any window.
#include <map>
#include <string>
#include <vector>

#include "morphane/app/slider_panel.h"
#include "morphane/build/body_build.h"
#include "morphane/sliders/diff_store.h"
#include "morphane/sliders/slider_set_files.h"

// The outfit whose presets and sliders are shown at start.
inline constexpr const char* START_OUTFIT = "VelquinBody";
// The preset applied to the sliders after every set load.
inline constexpr const char* START_PRESET = "NOVK";

struct OutfitState {
  SliderPanel sliders;
  DiffStore diffs;
  std::map<std::string, std::string> baseShapes;
  std::vector<std::string> setShapes;  // the shapes the selected set names, in its order
  std::string setFolder;
  std::string sourceFile;
  std::string outputPath;
  std::string outputFile;
};

// Shown: each slider gets its row of windows unless the set hides it. Hidden: no window at all,
// every slider held as a hidden one holds it (same values, data and presets).
enum class SliderRows { Shown, Hidden };

// One slider set element: the set's paths and base shapes, its sliders with their defaults, data
// and requirements, then the start preset applied.
void LoadSliderSet(OutfitState& outfit, const SliderSetDef& set, const std::string& shapeDataPath, SliderRows rows);

// What the body build needs from the outfit and the configuration.
BodyBuildInput OutfitBuildInput(const OutfitState& outfit, const std::map<std::string, std::string>& config,
                                bool toCurrentFolder);

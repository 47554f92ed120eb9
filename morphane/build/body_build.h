#pragma once
// Turns slider values into the two finished meshes of a body: the left column shapes the small
// ("_0.nif") mesh, the right column the big ("_1.nif") one.
#include <map>
#include <string>
#include <vector>

#include "morphane/sliders/diff_store.h"

// One slider of one column as the build sees it.
struct BuildSlider {
  float value = 0;
  bool invert = false;
  std::vector<std::string> dataNames;
};

struct BodyBuildInput {
  std::string shapeDataPath;
  std::string skyrimDataPath;
  std::string setFolder;
  std::string sourceFile;
  std::string outputPath;
  std::string outputFile;
  bool toCurrentFolder = false;
  std::map<std::string, std::string> baseShapes;  // target name -> shape name in the source mesh
  std::vector<BuildSlider> smallSliders;
  std::vector<BuildSlider> bigSliders;
};

// What the build did, for messages that name the file at fault.
struct BodyBuildReport {
  std::string sourcePath;
  std::vector<std::string> written;  // in writing order
  std::string failedPath;            // the file that could not be read or written
  bool outputRefused = false;        // the set's output path leaves its folder
};

constexpr int BUILD_OK = 0;
constexpr int BUILD_SOURCE_UNREADABLE = 1;
constexpr int BUILD_SAVE_FAILED = 4;

// 0 both meshes written; 1 the source mesh cannot be opened or is malformed (nothing written);
// 4 a mesh cannot be written, or the set's output path leaves its folder (nothing written then).
int BuildBodyMeshes(const BodyBuildInput& input, DiffStore& diffs, BodyBuildReport& report);

// value, or 1 - value for an inverted slider; never clamped.
float SliderWeight(const BuildSlider& slider);

#pragma once
// Turns slider values into the two finished meshes of a body: the left column shapes the small
// ("_0.nif") mesh, the right column the big ("_1.nif") one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "morphane/build/source_meshes.h"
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
  // The shapes the selected set itself names (baseShapes may still hold targets of sets selected
  // before): when the source mesh has none of them, nothing is built.
  std::vector<std::string> setShapes;
  std::vector<BuildSlider> smallSliders;
  std::vector<BuildSlider> bigSliders;
  // The source mesh read ahead, or null: the build takes its documents (once) when they are of
  // the path it reads, instead of reading the file itself.
  std::shared_ptr<SourceMeshes> source;
};

// What the build did, for messages that name the file at fault.
struct BodyBuildReport {
  std::string sourcePath;
  std::vector<std::string> written;  // in writing order
  std::string failedPath;            // the file that could not be read or written
  bool outputRefused = false;        // the set's output path leaves its folder
  bool outputLeavesRoot = false;     // a linked output file or folder leads out of the data folder
  std::vector<std::string> missingShapes;  // of the set's shapes, those the source mesh lacks
  bool noShapeFound = false;               // all of them: nothing was built
};

constexpr int BUILD_OK = 0;
constexpr int BUILD_SOURCE_UNREADABLE = 1;
constexpr int BUILD_SAVE_FAILED = 4;

// 0 both meshes written; 1 the source mesh cannot be opened or is malformed, or holds none of the
// set's shapes (nothing written); 4 a mesh cannot be written, or the set's output path leaves its
// folder (nothing written then).
int BuildBodyMeshes(const BodyBuildInput& input, DiffStore& diffs, BodyBuildReport& report);

// value, or 1 - value for an inverted slider; never clamped.
float SliderWeight(const BuildSlider& slider);

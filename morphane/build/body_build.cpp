#include "morphane/build/body_build.h"

#include <algorithm>

#include "morphane/build/body_paths.h"
#include "morphane/nif/nif_file.h"
#include "platform/files.h"
#include "platform/parallel.h"

namespace {

void ApplyColumn(const std::vector<BuildSlider>& column, const std::string& target, DiffStore& diffs,
                 std::vector<Vector3>& vertices) {
  for (const BuildSlider& slider : column) {
    const float weight = SliderWeight(slider);
    for (const std::string& dataName : slider.dataNames) diffs.ApplySet(dataName, target, weight, vertices);
  }
}

// The set's shapes that `source` lacks, each named once, in the set's order; `anyFound` tells
// whether it has at least one of them.
std::vector<std::string> MissingShapes(const NifFile& source, const std::vector<std::string>& shapes,
                                       bool& anyFound) {
  std::vector<std::string> missing;
  std::vector<Vector3> vertices;
  anyFound = false;
  for (const std::string& shape : shapes) {
    if (source.GetVertices(shape, vertices)) {
      anyFound = true;
    } else if (std::find(missing.begin(), missing.end(), shape) == missing.end()) {
      missing.push_back(shape);
    }
  }
  return missing;
}

}  // namespace

float SliderWeight(const BuildSlider& slider) { return slider.invert ? 1.0f - slider.value : slider.value; }

int BuildBodyMeshes(const BodyBuildInput& input, DiffStore& diffs, BodyBuildReport& report) {
  report = {};
  report.sourcePath = SourceMeshPath(input.shapeDataPath, input.setFolder, input.sourceFile);

  NifFile small;
  if (small.Load(report.sourcePath) != 0) {
    report.failedPath = report.sourcePath;
    return BUILD_SOURCE_UNREADABLE;
  }
  bool anyFound = false;
  report.missingShapes = MissingShapes(small, input.setShapes, anyFound);
  if (!input.setShapes.empty() && !anyFound) {
    report.failedPath = report.sourcePath;
    report.noShapeFound = true;
    return BUILD_SOURCE_UNREADABLE;
  }
  // Read once: the big body starts as a copy of the same source.
  NifFile big = small;

  std::vector<Vector3> smallVertices;
  std::vector<Vector3> bigVertices;
  for (const auto& [target, shape] : input.baseShapes) {
    if (!small.GetVertices(shape, smallVertices)) continue;
    if (!big.GetVertices(shape, bigVertices)) continue;
    ApplyColumn(input.smallSliders, target, diffs, smallVertices);
    ApplyColumn(input.bigSliders, target, diffs, bigVertices);
    small.SetVertices(shape, smallVertices);
    big.SetVertices(shape, bigVertices);
  }

  std::string base;
  if (!BodyOutputBase(input.toCurrentFolder, input.skyrimDataPath, input.outputPath, input.outputFile, base)) {
    report.failedPath = input.toCurrentFolder ? input.outputFile : input.outputPath + "\\" + input.outputFile;
    report.outputRefused = true;
    return BUILD_SAVE_FAILED;
  }
  // Both meshes go to temporary files before either is renamed into place: an interrupted build
  // leaves the old pair, or a mixed one only in the moment between two renames.
  const std::string root = BodyOutputRoot(input.toCurrentFolder, input.skyrimDataPath);
  const std::pair<const NifFile*, std::string> outputs[] = {{&small, base + SMALL_BODY_SUFFIX},
                                                            {&big, base + BIG_BODY_SUFFIX}};
  platform::SafeFile files[2];
  bool saved[2] = {false, false};
  // The two bodies are encoded and written at once; the first that failed is the one reported.
  platform::ForEachInParallel(2, 2, [&](std::size_t i) {
    const auto& [document, path] = outputs[i];
    std::vector<std::uint8_t> bytes;
    saved[i] = document->Encode(bytes) && files[i].Open(path, root) && files[i].Write(bytes.data(), bytes.size()) &&
               files[i].Close();
  });
  for (std::size_t i = 0; i < 2; ++i) {
    if (!saved[i]) {
      report.failedPath = outputs[i].second;
      report.outputLeavesRoot = files[i].outsideRoot;
      return BUILD_SAVE_FAILED;
    }
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (!files[i].Commit()) {
      report.failedPath = outputs[i].second;
      return BUILD_SAVE_FAILED;
    }
    report.written.push_back(outputs[i].second);
  }
  return BUILD_OK;
}

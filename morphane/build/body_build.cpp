#include "morphane/build/body_build.h"

#include <algorithm>
#include <utility>

#include "morphane/build/body_paths.h"
#include "morphane/nif/nif_file.h"
#include "platform/files.h"
#include "platform/parallel.h"

namespace {

using ColumnOffsets = std::vector<std::pair<const SliderData*, float>>;

// Each slider data of the column loaded for the target, with its slider's weight, in column order.
ColumnOffsets OffsetsFor(const std::vector<BuildSlider>& column, const std::string& target, DiffStore& diffs) {
  ColumnOffsets offsets;
  for (const BuildSlider& slider : column) {
    const float weight = SliderWeight(slider);
    for (const std::string& dataName : slider.dataNames) {
      if (const SliderData* data = diffs.SetForTarget(dataName, target)) offsets.emplace_back(data, weight);
    }
  }
  return offsets;
}

// The two columns of one slider panel name the same data in the same order, with weights of
// their own: then one pass over each data shapes both bodies, reading it from memory once.
void ShapeBoth(const ColumnOffsets& smallOffsets, std::vector<Vector3>& smallVertices,
               const ColumnOffsets& bigOffsets, std::vector<Vector3>& bigVertices) {
  const bool paired = smallVertices.size() == bigVertices.size() && smallOffsets.size() == bigOffsets.size() &&
                      std::equal(smallOffsets.begin(), smallOffsets.end(), bigOffsets.begin(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; });
  if (paired) {
    for (std::size_t k = 0; k < smallOffsets.size(); ++k) {
      AddOffsets(*smallOffsets[k].first, smallOffsets[k].second, smallVertices, bigOffsets[k].second, bigVertices);
    }
    return;
  }
  for (const auto& [data, weight] : smallOffsets) AddOffsets(*data, weight, smallVertices);
  for (const auto& [data, weight] : bigOffsets) AddOffsets(*data, weight, bigVertices);
}

// The documents the two bodies start from, and the result of reading them: those read ahead when
// they are of `path`, else the file read now (once: the big body starts as a copy).
std::int32_t StartingDocuments(const BodyBuildInput& input, const std::string& path, NifFile& small, NifFile& big) {
  if (input.source && input.source->path == path) {
    SourceMeshes& ahead = *input.source;
    small = std::move(ahead.small);
    big = std::move(ahead.big);
    ahead.path.clear();
    return std::exchange(ahead.result, NIF_CANNOT_OPEN);
  }
  const std::int32_t result = small.Load(path);
  if (result == NIF_OK) big = small;
  return result;
}

// The set's shapes that `source` lacks, each named once, in the set's order; `anyFound` tells
// whether it has at least one of them.
std::vector<std::string> MissingShapes(const NifFile& source, const std::vector<std::string>& shapes,
                                       bool& anyFound) {
  std::vector<std::string> missing;
  std::vector<Vector3> vertices;
  anyFound = false;
  for (const std::string& shape : shapes) {
    if (source.HeldVertices(shape) || source.GetVertices(shape, vertices)) {
      anyFound = true;
    } else if (std::find(missing.begin(), missing.end(), shape) == missing.end()) {
      missing.push_back(shape);
    }
  }
  return missing;
}

}  // namespace

// An inverted slider at 0.25 weighs 0.75, and at 1.25 it weighs -0.25.
float SliderWeight(const BuildSlider& slider) { return slider.invert ? 1.0f - slider.value : slider.value; }

int BuildBodyMeshes(const BodyBuildInput& input, DiffStore& diffs, BodyBuildReport& report) {
  report = {};
  report.sourcePath = SourceMeshPath(input.shapeDataPath, input.setFolder, input.sourceFile);

  NifFile small;
  NifFile big;
  if (StartingDocuments(input, report.sourcePath, small, big) != NIF_OK) {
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
  std::vector<Vector3> smallVertices;
  std::vector<Vector3> bigVertices;
  for (const auto& [target, shape] : input.baseShapes) {
    // Positions the document holds as one list are shaped in place; those it holds in several
    // copies (2016 edition), through a list of their own.
    std::vector<Vector3>* smallHeld = small.HeldVertices(shape);
    std::vector<Vector3>* bigHeld = big.HeldVertices(shape);
    const bool copied = !smallHeld || !bigHeld;
    if (copied) {
      if (!small.GetVertices(shape, smallVertices) || !big.GetVertices(shape, bigVertices)) continue;
      smallHeld = &smallVertices;
      bigHeld = &bigVertices;
    }
    const ColumnOffsets smallOffsets = OffsetsFor(input.smallSliders, target, diffs);
    const ColumnOffsets bigOffsets = OffsetsFor(input.bigSliders, target, diffs);
    ShapeBoth(smallOffsets, *smallHeld, bigOffsets, *bigHeld);
    if (copied) {
      small.SetVertices(shape, smallVertices);
      big.SetVertices(shape, bigVertices);
    }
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
  // Their long lists go from the document to the file without a copy in between.
  platform::ForEachInParallel(2, 2, [&](std::size_t i) {
    const auto& [document, path] = outputs[i];
    NifEncoding encoding;
    saved[i] = document->Encode(encoding) && files[i].Open(path, root) && encoding.WriteTo(files[i]) &&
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

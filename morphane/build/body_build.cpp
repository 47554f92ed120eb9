#include "morphane/build/body_build.h"

#include <algorithm>
#include <utility>

#include "morphane/build/body_paths.h"
#include "morphane/nif/nif_file.h"
#include "platform/files.h"
#include "platform/parallel.h"

namespace {

// What one body applies to one shape: each slider data of its column loaded for the shape's
// target, with its slider's weight, in column order.
struct ShapeChange {
  std::string shape;
  std::vector<std::pair<const SliderData*, float>> offsets;
};

// Looked up before the bodies are built at once: the store's look-ups enter the names they miss.
std::vector<std::pair<const SliderData*, float>> ColumnOffsets(const std::vector<BuildSlider>& column,
                                                               const std::string& target, DiffStore& diffs) {
  std::vector<std::pair<const SliderData*, float>> offsets;
  for (const BuildSlider& slider : column) {
    const float weight = SliderWeight(slider);
    for (const std::string& dataName : slider.dataNames) {
      if (const SliderData* data = diffs.SetForTarget(dataName, target)) offsets.emplace_back(data, weight);
    }
  }
  return offsets;
}

void ChangeShapes(NifFile& document, const std::vector<ShapeChange>& changes) {
  std::vector<Vector3> vertices;
  for (const ShapeChange& change : changes) {
    if (!document.GetVertices(change.shape, vertices)) continue;
    for (const auto& [data, weight] : change.offsets) AddOffsets(*data, weight, vertices);
    document.SetVertices(change.shape, vertices);
  }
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
  std::vector<ShapeChange> smallChanges;
  std::vector<ShapeChange> bigChanges;
  std::vector<Vector3> vertices;
  for (const auto& [target, shape] : input.baseShapes) {
    if (!small.GetVertices(shape, vertices)) continue;
    smallChanges.push_back({shape, ColumnOffsets(input.smallSliders, target, diffs)});
    bigChanges.push_back({shape, ColumnOffsets(input.bigSliders, target, diffs)});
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
  struct Body {
    NifFile* document;
    const std::vector<ShapeChange>* changes;
    std::string path;
  };
  const Body outputs[] = {{&small, &smallChanges, base + SMALL_BODY_SUFFIX},
                          {&big, &bigChanges, base + BIG_BODY_SUFFIX}};
  platform::SafeFile files[2];
  bool saved[2] = {false, false};
  // The two bodies are shaped, encoded and written at once; the first that failed is the one
  // reported. Their long lists go from the document to the file without a copy in between.
  platform::ForEachInParallel(2, 2, [&](std::size_t i) {
    const Body& body = outputs[i];
    ChangeShapes(*body.document, *body.changes);
    NifEncoding encoding;
    saved[i] = body.document->Encode(encoding) && files[i].Open(body.path, root) && encoding.WriteTo(files[i]) &&
               files[i].Close();
  });
  for (std::size_t i = 0; i < 2; ++i) {
    if (!saved[i]) {
      report.failedPath = outputs[i].path;
      report.outputLeavesRoot = files[i].outsideRoot;
      return BUILD_SAVE_FAILED;
    }
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (!files[i].Commit()) {
      report.failedPath = outputs[i].path;
      return BUILD_SAVE_FAILED;
    }
    report.written.push_back(outputs[i].path);
  }
  return BUILD_OK;
}

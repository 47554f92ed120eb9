#pragma once
// The positions the body build writes for the current slider values, kept up to date one slider at
// a time: a moved slider recomputes only the vertices its data reaches, each from the source
// position with every offset in the order the build adds them, so the result stays the build's
// own float for float (adding only the change of weight would drift from it with every move).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "morphane/build/body_build.h"
#include "morphane/nif/nif_file.h"
#include "morphane/sliders/diff_store.h"

enum class BodyColumn { Small, Big };

// One column's offsets for one shape. Vertex i's offsets are entries [first[i], first[i + 1]).
struct ColumnOffsets {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> slider;  // per entry: the slider whose weight scales it
  std::vector<Vector3> offset;        // per entry
  std::vector<std::vector<std::uint32_t>> moves;  // per slider: the vertices it reaches, ascending
  std::vector<Vector3> positions;     // what the build writes for this column
};

struct ModelShape {
  std::string name;  // in the source mesh
  std::vector<Vector3> source;
  ColumnOffsets small;
  ColumnOffsets big;
};

// The vertices one change touched in one shape: [begin, end) holds every one of them.
struct ChangedRange {
  std::size_t shape = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

class BodyVertexModel {
 public:
  std::vector<ModelShape> shapes;  // each shape the targets name once, in the build's target order
  std::vector<BuildSlider> smallSliders;
  std::vector<BuildSlider> bigSliders;

  // Takes the shapes of the targets from the source mesh and every slider's offsets from the
  // store (which is only read), and computes both columns' positions.
  void Build(const NifFile& source, const std::map<std::string, std::string>& baseShapes,
             const std::vector<BuildSlider>& small, const std::vector<BuildSlider>& big,
             const DiffStore& diffs);
  // A slider's new value (the build's weight follows from it and its invert flag): the vertices it
  // reaches are recomputed. Returns, per shape it reaches, the range of vertices recomputed.
  std::vector<ChangedRange> SetValue(BodyColumn column, std::size_t slider, float value);

  const std::vector<Vector3>& Positions(std::size_t shape, BodyColumn column) const;
};

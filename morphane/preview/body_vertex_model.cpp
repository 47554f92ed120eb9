#include "morphane/preview/body_vertex_model.h"

#include <algorithm>

namespace {

// What one slider data name adds under one target, in ascending vertex order; null when the name
// was not loaded for that target.
const SliderData* OffsetsFor(const DiffStore& diffs, const std::string& dataName, const std::string& target) {
  const auto boundTo = diffs.setTargets.find(dataName);
  const auto set = diffs.sets.find(dataName);
  if (boundTo == diffs.setTargets.end() || boundTo->second != target || set == diffs.sets.end()) return nullptr;
  return set->second.get();
}

struct Entry {
  std::uint32_t vertex;
  std::uint32_t slider;
  Vector3 offset;
};

// Every offset of the column that reaches the shape, in the build's order: targets ascending,
// sliders in list order, data names in order, vertices ascending.
std::vector<Entry> ColumnEntries(const std::vector<std::string>& targets, const std::vector<BuildSlider>& column,
                                 const DiffStore& diffs, std::size_t vertexCount) {
  std::vector<Entry> entries;
  for (const std::string& target : targets) {
    for (std::size_t k = 0; k < column.size(); ++k) {
      for (const std::string& dataName : column[k].dataNames) {
        const SliderData* set = OffsetsFor(diffs, dataName, target);
        if (!set) continue;
        for (std::size_t e = 0; e < set->indices.size(); ++e) {
          const std::int32_t index = set->indices[e];
          if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) continue;
          entries.push_back({static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(k), set->offsets[e]});
        }
      }
    }
  }
  return entries;
}

// Sorts the entries by vertex, keeping each vertex's entries in the build's order.
ColumnOffsets Arrange(const std::vector<Entry>& entries, std::size_t vertexCount, std::size_t sliderCount) {
  ColumnOffsets column;
  column.first.assign(vertexCount + 1, 0);
  for (const Entry& e : entries) ++column.first[e.vertex + 1];
  for (std::size_t i = 0; i < vertexCount; ++i) column.first[i + 1] += column.first[i];
  column.slider.resize(entries.size());
  column.offset.resize(entries.size());
  std::vector<std::uint32_t> next(column.first.begin(), column.first.end() - 1);
  column.moves.resize(sliderCount);
  for (const Entry& e : entries) {
    const std::uint32_t at = next[e.vertex]++;
    column.slider[at] = e.slider;
    column.offset[at] = e.offset;
    column.moves[e.slider].push_back(e.vertex);
  }
  for (std::vector<std::uint32_t>& moved : column.moves) {
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
  }
  return column;
}

// The build's sum for one vertex: the same products and additions in the same order.
Vector3 ComputePosition(const ColumnOffsets& column, const std::vector<float>& weights, const Vector3& source,
                        std::size_t vertex) {
  Vector3 v = source;
  for (std::uint32_t e = column.first[vertex]; e < column.first[vertex + 1]; ++e) {
    const float weight = weights[column.slider[e]];
    const Vector3& offset = column.offset[e];
    v.x = offset.x * weight + v.x;
    v.y = offset.y * weight + v.y;
    v.z = offset.z * weight + v.z;
  }
  return v;
}

std::vector<float> Weights(const std::vector<BuildSlider>& sliders) {
  std::vector<float> weights;
  weights.reserve(sliders.size());
  for (const BuildSlider& slider : sliders) weights.push_back(SliderWeight(slider));
  return weights;
}

}  // namespace

void BodyVertexModel::Build(const NifFile& source, const std::map<std::string, std::string>& baseShapes,
                            const std::vector<BuildSlider>& small, const std::vector<BuildSlider>& big,
                            const DiffStore& diffs) {
  shapes.clear();
  smallSliders = small;
  bigSliders = big;
  // Targets grouped by the shape they deform, each group in ascending target order.
  std::vector<std::vector<std::string>> targetsOf;
  for (const auto& entry : baseShapes) {
    const std::string& target = entry.first;
    const std::string& shapeName = entry.second;  // not a binding: Clang 14 cannot capture one
    auto known = std::find_if(shapes.begin(), shapes.end(), [&](const ModelShape& s) { return s.name == shapeName; });
    if (known != shapes.end()) {
      targetsOf[static_cast<std::size_t>(known - shapes.begin())].push_back(target);
      continue;
    }
    ModelShape shape;
    shape.name = shapeName;
    if (!source.GetVertices(shapeName, shape.source)) continue;
    shapes.push_back(std::move(shape));
    targetsOf.push_back({target});
  }
  const std::vector<float> smallWeights = Weights(smallSliders);
  const std::vector<float> bigWeights = Weights(bigSliders);
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    ModelShape& shape = shapes[s];
    const std::size_t count = shape.source.size();
    shape.small = Arrange(ColumnEntries(targetsOf[s], smallSliders, diffs, count), count, smallSliders.size());
    shape.big = Arrange(ColumnEntries(targetsOf[s], bigSliders, diffs, count), count, bigSliders.size());
    for (auto [column, weights] : {std::pair{&shape.small, &smallWeights}, std::pair{&shape.big, &bigWeights}}) {
      column->positions.resize(count);
      for (std::size_t i = 0; i < count; ++i) column->positions[i] = ComputePosition(*column, *weights, shape.source[i], i);
    }
  }
}

std::vector<ChangedRange> BodyVertexModel::SetValue(BodyColumn column, std::size_t slider, float value) {
  std::vector<BuildSlider>& sliders = column == BodyColumn::Small ? smallSliders : bigSliders;
  std::vector<ChangedRange> changed;
  if (slider >= sliders.size()) return changed;
  sliders[slider].value = value;
  const std::vector<float> weights = Weights(sliders);
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    ModelShape& shape = shapes[s];
    ColumnOffsets& offsets = column == BodyColumn::Small ? shape.small : shape.big;
    const std::vector<std::uint32_t>& moved = offsets.moves[slider];
    if (moved.empty()) continue;
    for (std::uint32_t vertex : moved) {
      offsets.positions[vertex] = ComputePosition(offsets, weights, shape.source[vertex], vertex);
    }
    changed.push_back({s, moved.front(), static_cast<std::size_t>(moved.back()) + 1});
  }
  return changed;
}

const std::vector<Vector3>& BodyVertexModel::Positions(std::size_t shape, BodyColumn column) const {
  return column == BodyColumn::Small ? shapes[shape].small.positions : shapes[shape].big.positions;
}

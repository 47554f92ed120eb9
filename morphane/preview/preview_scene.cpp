#include "morphane/preview/preview_scene.h"

#include <algorithm>
#include <cmath>

#include "morphane/preview/vertex_normals.h"

namespace {

constexpr int GRID_LINES_PER_SIDE = 10;

// Lines on the floor (the lowest point's height) a little wider than the figure.
std::vector<Vector3> FloorGrid(const Bounds& bounds) {
  std::vector<Vector3> lines;
  if (bounds.empty) return lines;
  const float cx = (bounds.low.x + bounds.high.x) / 2, cy = (bounds.low.y + bounds.high.y) / 2;
  const float extent = std::max({bounds.high.x - bounds.low.x, bounds.high.y - bounds.low.y,
                                 bounds.high.z - bounds.low.z, 1e-3f});
  const float half = extent * 0.75f;
  const float step = 2 * half / GRID_LINES_PER_SIDE;
  const float z = bounds.low.z;
  for (int i = 0; i <= GRID_LINES_PER_SIDE; ++i) {
    const float at = -half + step * static_cast<float>(i);
    lines.push_back({cx + at, cy - half, z});
    lines.push_back({cx + at, cy + half, z});
    lines.push_back({cx - half, cy + at, z});
    lines.push_back({cx + half, cy + at, z});
  }
  return lines;
}

}  // namespace

void PreviewScene::Build(const NifFile& source, const std::map<std::string, std::string>& baseShapes,
                         const std::vector<BuildSlider>& small, const std::vector<BuildSlider>& big,
                         const DiffStore& diffs) {
  model.Build(source, baseShapes, small, big, diffs);
  ++generation;
  shapes.assign(model.shapes.size(), SceneShape{});
  bounds = Bounds{};
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    const std::size_t count = model.shapes[s].source.size();
    std::vector<Triangle> triangles;
    source.GetTriangles(model.shapes[s].name, triangles);
    for (const Triangle& t : triangles) {
      if (t.a < count && t.b < count && t.c < count) shapes[s].triangles.push_back(t);
    }
    shapes[s].samePosition = SamePositionGroups(model.shapes[s].source);
    for (const Vector3& p : model.shapes[s].source) bounds.Add(p);
  }
  gridLines = FloorGrid(bounds);
  ShowAll();
}

bool PreviewScene::Drawable() const {
  return std::any_of(shapes.begin(), shapes.end(), [](const SceneShape& s) { return !s.triangles.empty(); });
}

void PreviewScene::SetValue(BodyColumn column, std::size_t slider, float value) {
  for (const ChangedRange& range : model.SetValue(column, slider, value)) {
    // The small column reaches the view only through a blend; the big one whenever it is shown.
    const bool shown = column == body || (body == BodyColumn::Big && weight < 100);
    if (shown) Show(range.shape, range.begin, range.end);
  }
}

void PreviewScene::SetBody(BodyColumn shown) {
  if (shown == body) return;
  body = shown;
  ShowAll();
}

void PreviewScene::SetWeight(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == weight) return;
  weight = percent;
  if (body == BodyColumn::Big) ShowAll();
}

void PreviewScene::ResetView(float aspect) {
  camera.SetView(CameraView::Front);
  camera.Frame(ShownBounds(), aspect);
}

Bounds PreviewScene::ShownBounds() const {
  Bounds shown;
  for (const SceneShape& shape : shapes) {
    for (const Vector3& p : shape.positions) shown.Add(p);
  }
  return shown;
}

void PreviewScene::Show(std::size_t s, std::size_t begin, std::size_t end) {
  SceneShape& shape = shapes[s];
  const std::vector<Vector3>& small = model.Positions(s, BodyColumn::Small);
  const std::vector<Vector3>& big = model.Positions(s, BodyColumn::Big);
  shape.positions.resize(small.size());
  const float t = body == BodyColumn::Big ? static_cast<float>(weight) / 100.0f : 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    // At 0 and 100 the ends come out exactly: (1 - t) or t is then 0 and the other 1.
    shape.positions[i] = {small[i].x * (1 - t) + big[i].x * t, small[i].y * (1 - t) + big[i].y * t,
                          small[i].z * (1 - t) + big[i].z * t};
  }
  // A moved vertex turns the normals of every vertex it shares a triangle with: all are recomputed
  // (cheap next to drawing) and the range grows to those that changed.
  std::vector<Vector3> normals;
  ComputeVertexNormals(shape.positions, shape.triangles, normals, &shape.samePosition);
  std::size_t low = begin, high = end;
  for (std::size_t i = 0; i < normals.size(); ++i) {
    const bool same = i < shape.normals.size() && normals[i].x == shape.normals[i].x &&
                      normals[i].y == shape.normals[i].y && normals[i].z == shape.normals[i].z;
    if (same) continue;
    low = std::min(low, i);
    high = std::max(high, i + 1);
  }
  shape.normals = std::move(normals);
  if (low >= high) return;
  if (shape.changedBegin < shape.changedEnd) {
    low = std::min(low, shape.changedBegin);
    high = std::max(high, shape.changedEnd);
  }
  shape.changedBegin = low;
  shape.changedEnd = high;
}

void PreviewScene::ShowAll() {
  for (std::size_t s = 0; s < shapes.size(); ++s) Show(s, 0, model.shapes[s].source.size());
}

#pragma once
// What the preview shows, without any drawing: every shape of the set's targets with the current
// slider values, display normals, a floor grid and the camera. The window keeps one; the drawing
// (linked only into the window program) reads it and uploads what changed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/preview/body_vertex_model.h"
#include "morphane/preview/orbit_camera.h"

struct SceneShape {
  std::vector<Triangle> triangles;  // only those naming existing vertices
  std::vector<Vector3> positions;   // as shown: the chosen body, or the weight's blend
  std::vector<Vector3> normals;
  std::vector<std::uint32_t> samePosition;  // SamePositionGroups of the source: seams shade as one
  // Vertices whose position or normal changed since the drawing last took them: [begin, end).
  std::size_t changedBegin = 0;
  std::size_t changedEnd = 0;
};

class PreviewScene {
 public:
  BodyVertexModel model;
  std::vector<SceneShape> shapes;  // parallel to model.shapes
  BodyColumn body = BodyColumn::Big;
  int weight = 100;  // 0 to 100: the big body is shown blended with the small one, as the game does
  OrbitCamera camera;
  Bounds bounds;                   // of the source positions: the floor grid's place
  std::vector<Vector3> gridLines;  // pairs of end points on the floor below the bounds
  unsigned generation = 0;         // counts builds: a drawing makes its buffers anew when it changes

  void Build(const NifFile& source, const std::map<std::string, std::string>& baseShapes,
             const std::vector<BuildSlider>& small, const std::vector<BuildSlider>& big, const DiffStore& diffs);
  // Whether any shape has a triangle to draw.
  bool Drawable() const;

  void SetValue(BodyColumn column, std::size_t slider, float value);
  void SetBody(BodyColumn shown);
  void SetWeight(int percent);
  // Front view, framing the figure as it is shown now.
  void ResetView(float aspect);
  Bounds ShownBounds() const;

 private:
  // Recomputes what is shown for vertices [begin, end) of a shape and its normals.
  void Show(std::size_t shape, std::size_t begin, std::size_t end);
  void ShowAll();
};

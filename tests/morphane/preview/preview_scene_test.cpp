#include "morphane/preview/preview_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/morphane/preview/preview_fixture.h"

namespace {

using preview_test::SameBits;
class PreviewSceneTest : public preview_test::BodyVertexModelTest {};
// Shapes of the 2011 edition whose geometry holds no triangles.
class TrianglelessSceneTest : public preview_test::BodyVertexModelTest {};

TEST_P(PreviewSceneTest, ShowsEveryTargetShapeWithItsTrianglesAndNormals) {
  PreviewScene scene;
  scene.Build(source, baseShapes, small, big, diffs);
  ASSERT_EQ(scene.shapes.size(), 2u);
  EXPECT_TRUE(scene.Drawable());
  for (std::size_t s = 0; s < 2; ++s) {
    std::vector<Triangle> triangles;
    ASSERT_TRUE(source.GetTriangles(scene.model.shapes[s].name, triangles));
    EXPECT_EQ(scene.shapes[s].triangles.size(), triangles.size());
    EXPECT_EQ(scene.shapes[s].normals.size(), scene.shapes[s].positions.size());
    // Nothing has been taken by a drawing yet: all of it is new.
    EXPECT_EQ(scene.shapes[s].changedBegin, 0u);
    EXPECT_EQ(scene.shapes[s].changedEnd, scene.shapes[s].positions.size());
  }
  EXPECT_FALSE(scene.gridLines.empty());
  for (const Vector3& end : scene.gridLines) EXPECT_EQ(end.z, scene.bounds.low.z);
}

TEST_P(PreviewSceneTest, BodySwitchAndWeightBlendTheTwoColumns) {
  PreviewScene scene;
  scene.Build(source, baseShapes, small, big, diffs);
  EXPECT_TRUE(SameBits(scene.shapes[0].positions, scene.model.Positions(0, BodyColumn::Big)));
  scene.SetWeight(0);
  EXPECT_TRUE(SameBits(scene.shapes[0].positions, scene.model.Positions(0, BodyColumn::Small)));
  scene.SetWeight(25);
  const Vector3 s = scene.model.Positions(0, BodyColumn::Small)[100];
  const Vector3 b = scene.model.Positions(0, BodyColumn::Big)[100];
  ASSERT_NE(s.x, b.x);
  EXPECT_NEAR(scene.shapes[0].positions[100].x, s.x + (b.x - s.x) * 0.25f, 1e-5);
  scene.SetBody(BodyColumn::Small);
  EXPECT_TRUE(SameBits(scene.shapes[0].positions, scene.model.Positions(0, BodyColumn::Small)));
  scene.SetWeight(140);
  EXPECT_EQ(scene.weight, 100);
}

TEST_P(PreviewSceneTest, MovedSliderShowsItsVerticesAndMarksOnlyWhatChanged) {
  PreviewScene scene;
  scene.Build(source, baseShapes, small, big, diffs);
  scene.SetBody(BodyColumn::Small);
  for (SceneShape& shape : scene.shapes) shape.changedBegin = shape.changedEnd = 0;  // as a drawing takes them
  // A big-column slider does not reach the small body on view.
  scene.SetValue(BodyColumn::Big, 0, 0.2f);
  EXPECT_EQ(scene.shapes[0].changedEnd, 0u);
  scene.SetValue(BodyColumn::Small, 0, 0.95f);
  EXPECT_TRUE(SameBits(scene.shapes[0].positions, scene.model.Positions(0, BodyColumn::Small)));
  // Vertices 40 to 159 moved; their neighbours' normals turned with them, and nothing far off.
  EXPECT_LE(scene.shapes[0].changedBegin, 40u);
  EXPECT_GE(scene.shapes[0].changedEnd, 160u);
  EXPECT_GT(scene.shapes[0].changedBegin, 0u);
  EXPECT_LT(scene.shapes[0].changedEnd, scene.shapes[0].positions.size());
  EXPECT_EQ(scene.shapes[1].changedEnd, 0u);
}

TEST_P(TrianglelessSceneTest, MeshWithoutTrianglesIsNotDrawable) {
  for (const std::string name : {"BaseShape", "Hands"}) {
    NifTriShapeData* geometry = source.ShapeGeometry(*source.FindShape(name));
    geometry->triangles.clear();
    geometry->numTriangles = 0;
    geometry->hasTriangles = 0;
  }
  PreviewScene scene;
  scene.Build(source, baseShapes, small, big, diffs);
  EXPECT_EQ(scene.shapes.size(), 2u);
  EXPECT_FALSE(scene.Drawable());
}

TEST_P(PreviewSceneTest, ResetViewLooksAtTheFrontOfTheFigureAsShown) {
  PreviewScene scene;
  scene.Build(source, baseShapes, small, big, diffs);
  // Sliders far past their ends grow the figure beyond the source's bounds.
  for (std::size_t k = 0; k < big.size(); ++k) scene.SetValue(BodyColumn::Big, k, 40.0f);
  const Bounds shown = scene.ShownBounds();
  const Bounds& b = scene.bounds;
  ASSERT_TRUE(shown.low.x < b.low.x || shown.low.y < b.low.y || shown.low.z < b.low.z || shown.high.x > b.high.x ||
              shown.high.y > b.high.y || shown.high.z > b.high.z);
  scene.camera.Orbit(300, 120);
  scene.ResetView(1.5f);
  EXPECT_EQ(scene.camera.yaw, 0.0f);
  EXPECT_EQ(scene.camera.pitch, 0.0f);
  EXPECT_FLOAT_EQ(scene.camera.target.z, (shown.low.z + shown.high.z) / 2);
  const glm::mat4 viewProjection = scene.camera.ProjectionMatrix(1.5f) * scene.camera.ViewMatrix();
  for (const SceneShape& shape : scene.shapes) {
    for (const Vector3& p : shape.positions) {
      const glm::vec4 clip = viewProjection * glm::vec4(p.x, p.y, p.z, 1.0f);
      ASSERT_LE(std::abs(clip.x / clip.w), 1.0f);
      ASSERT_LE(std::abs(clip.y / clip.w), 1.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, PreviewSceneTest, ::testing::Bool(), preview_test::EditionName);
INSTANTIATE_TEST_SUITE_P(OldEdition, TrianglelessSceneTest, ::testing::Values(false), preview_test::EditionName);

}  // namespace

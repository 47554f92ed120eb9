#include "morphane/preview/orbit_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

Bounds Box(Vector3 low, Vector3 high) {
  Bounds bounds;
  bounds.Add(low);
  bounds.Add(high);
  return bounds;
}

glm::vec3 Project(const OrbitCamera& camera, float aspect, glm::vec3 point) {
  const glm::vec4 clip = camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(point, 1.0f);
  return glm::vec3(clip) / clip.w;
}

std::vector<glm::vec3> Corners(const Bounds& b) {
  std::vector<glm::vec3> corners;
  for (float x : {b.low.x, b.high.x})
    for (float y : {b.low.y, b.high.y})
      for (float z : {b.low.z, b.high.z}) corners.emplace_back(x, y, z);
  return corners;
}

TEST(OrbitCameraTest, BoundsGrowToHoldEveryPoint) {
  Bounds bounds;
  EXPECT_TRUE(bounds.empty);
  for (Vector3 p : {Vector3{1, -2, 3}, Vector3{-4, 5, 0.5f}, Vector3{0, 0, 9}}) bounds.Add(p);
  EXPECT_FALSE(bounds.empty);
  EXPECT_EQ(bounds.low.x, -4);
  EXPECT_EQ(bounds.low.y, -2);
  EXPECT_EQ(bounds.low.z, 0.5f);
  EXPECT_EQ(bounds.high.x, 1);
  EXPECT_EQ(bounds.high.y, 5);
  EXPECT_EQ(bounds.high.z, 9);
}

// A tall figure, a wide one and a small one far from the origin, in windows of several shapes and
// from every view: the whole box is inside the picture and between the clip planes, and a corner
// comes close to an edge (the camera is no farther than it needs to be).
TEST(OrbitCameraTest, FramingHoldsTheWholeBoundsAndFillsTheView) {
  const std::vector<Bounds> boxes = {Box({-20, -10, 0}, {20, 10, 120}), Box({-300, -40, 5}, {300, 40, 60}),
                                     Box({1000, 2000, 3000}, {1000.5f, 2000.2f, 3001})};
  for (const Bounds& box : boxes) {
    for (float aspect : {0.4f, 1.0f, 2.5f}) {
      for (CameraView view : {CameraView::Front, CameraView::Side, CameraView::Back}) {
        OrbitCamera camera;
        camera.SetView(view);
        camera.Frame(box, aspect);
        const std::string what = "box " + std::to_string(box.high.x) + " aspect " + std::to_string(aspect) +
                                 " view " + std::to_string(static_cast<int>(view));
        EXPECT_FLOAT_EQ(camera.target.x, (box.low.x + box.high.x) / 2) << what;
        EXPECT_FLOAT_EQ(camera.target.z, (box.low.z + box.high.z) / 2) << what;
        float reach = 0;
        for (const glm::vec3& corner : Corners(box)) {
          const glm::vec3 p = Project(camera, aspect, corner);
          EXPECT_LE(std::abs(p.x), 1.0f) << what;
          EXPECT_LE(std::abs(p.y), 1.0f) << what;
          EXPECT_GT(p.z, -1.0f) << what;
          EXPECT_LT(p.z, 1.0f) << what;
          reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
        }
        EXPECT_GT(reach, 0.9f) << what;
      }
    }
  }
}

TEST(OrbitCameraTest, ViewsLookAtTheFrontTheRightSideAndTheBack) {
  struct Case {
    CameraView view;
    glm::vec3 towardsEye;
  };
  for (const Case& c : {Case{CameraView::Front, {0, -1, 0}}, Case{CameraView::Side, {1, 0, 0}},
                        Case{CameraView::Back, {0, 1, 0}}}) {
    OrbitCamera camera;
    camera.target = {3, 4, 5};
    camera.distance = 10;
    camera.Orbit(37, -55);  // wherever it was turned to before
    camera.SetView(c.view);
    const glm::vec3 away = (camera.Eye() - camera.target) / camera.distance;
    EXPECT_NEAR(away.x, c.towardsEye.x, 1e-6);
    EXPECT_NEAR(away.y, c.towardsEye.y, 1e-6);
    EXPECT_NEAR(away.z, c.towardsEye.z, 1e-6);
  }
}

TEST(OrbitCameraTest, PanKeepsThePointUnderThePointer) {
  OrbitCamera camera;
  camera.Frame(Box({-1, -1, 0}, {1, 1, 4}), 1.5f);
  camera.Orbit(60, 30);
  const glm::vec3 before = camera.target;
  const int width = 600, height = 400;
  camera.Pan(30, -20, height);
  const glm::vec3 p = Project(camera, 1.5f, before);
  // Pixels to normalised device units: 2 / width across, 2 / height up (pixels count downwards).
  EXPECT_NEAR(p.x, 2.0f * 30 / width, 1e-4);
  EXPECT_NEAR(p.y, 2.0f * 20 / height, 1e-4);
}

TEST(OrbitCameraTest, OrbitTurnsAboutTheTargetAndStopsShortOfThePoles) {
  OrbitCamera camera;
  camera.target = {1, 2, 3};
  camera.distance = 5;
  camera.Orbit(200, 0);
  EXPECT_NEAR(glm::length(camera.Eye() - camera.target), 5.0f, 1e-5);
  EXPECT_NEAR(camera.yaw, -glm::radians(90.0f), 1e-6);
  camera.Orbit(0, 100000);
  EXPECT_LT(camera.pitch, glm::radians(90.0f));
  EXPECT_GT(camera.pitch, glm::radians(80.0f));
}

TEST(OrbitCameraTest, WheelStepsBringTheCameraCloserAndBackAgain) {
  OrbitCamera camera;
  camera.Frame(Box({0, 0, 0}, {2, 2, 2}), 1.0f);
  const float framed = camera.distance;
  camera.Zoom(2);
  EXPECT_NEAR(camera.distance, framed * 0.81f, framed * 1e-5f);
  camera.Zoom(-2);
  EXPECT_NEAR(camera.distance, framed, framed * 1e-5f);
  camera.Zoom(1000);
  EXPECT_GT(camera.distance, 0.0f);
}

}  // namespace

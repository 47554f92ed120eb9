#include "morphane/preview/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

void Bounds::Add(const Vector3& p) {
  if (empty) {
    low = high = p;
    empty = false;
    return;
  }
  low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
  high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

namespace {

constexpr float MAX_PITCH = glm::radians(89.0f);
// A framed mesh keeps a little room to the edges.
constexpr float FRAME_MARGIN = 1.05f;

}  // namespace

void OrbitCamera::Frame(const Bounds& bounds, float aspect) {
  if (bounds.empty) return;
  const glm::vec3 low(bounds.low.x, bounds.low.y, bounds.low.z);
  const glm::vec3 high(bounds.high.x, bounds.high.y, bounds.high.z);
  target = (low + high) * 0.5f;
  radius = std::max(glm::length(high - low) * 0.5f, 1e-3f);
  // Close enough that the corner nearest an edge of the picture lands just inside it: a corner
  // `across` from the axis of view and `towards` the camera needs distance towards + across / tan.
  distance = radius * 1e-3f;
  const glm::mat4 view = glm::lookAt(target + glm::vec3(std::sin(yaw) * std::cos(pitch),
                                                        -std::cos(yaw) * std::cos(pitch), std::sin(pitch)),
                                     target, glm::vec3(0.0f, 0.0f, 1.0f));
  const float tanVertical = std::tan(fieldOfView * 0.5f);
  const float tanHorizontal = tanVertical * std::max(aspect, 1e-3f);
  for (float x : {low.x, high.x}) {
    for (float y : {low.y, high.y}) {
      for (float z : {low.z, high.z}) {
        // Relative to the target, in the camera's axes: right, up, towards the camera.
        const glm::vec3 corner = glm::mat3(view) * (glm::vec3(x, y, z) - target);
        distance = std::max({distance, corner.z + std::abs(corner.x) * FRAME_MARGIN / tanHorizontal,
                             corner.z + std::abs(corner.y) * FRAME_MARGIN / tanVertical});
      }
    }
  }
}

void OrbitCamera::SetView(CameraView view) {
  pitch = 0.0f;
  switch (view) {
    case CameraView::Front:
      yaw = 0.0f;
      break;
    case CameraView::Side:
      yaw = glm::radians(90.0f);
      break;
    case CameraView::Back:
      yaw = glm::radians(180.0f);
      break;
  }
}

void OrbitCamera::Orbit(float dxPixels, float dyPixels) {
  const float perPixel = glm::radians(90.0f) / 200.0f;
  yaw -= dxPixels * perPixel;
  pitch = std::clamp(pitch + dyPixels * perPixel, -MAX_PITCH, MAX_PITCH);
}

void OrbitCamera::Pan(float dxPixels, float dyPixels, int viewportHeight) {
  if (viewportHeight <= 0) return;
  const float perPixel = 2.0f * distance * std::tan(fieldOfView * 0.5f) / static_cast<float>(viewportHeight);
  const glm::mat4 view = ViewMatrix();
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  target += (-dxPixels * right + dyPixels * up) * perPixel;
}

void OrbitCamera::Zoom(float steps) { distance = std::max(distance * std::pow(0.9f, steps), radius * 0.05f); }

glm::vec3 OrbitCamera::Eye() const {
  const glm::vec3 away(std::sin(yaw) * std::cos(pitch), -std::cos(yaw) * std::cos(pitch), std::sin(pitch));
  return target + away * distance;
}

glm::mat4 OrbitCamera::ViewMatrix() const { return glm::lookAt(Eye(), target, glm::vec3(0.0f, 0.0f, 1.0f)); }

glm::mat4 OrbitCamera::ProjectionMatrix(float aspect) const {
  const float nearPlane = std::max(distance - radius * 4.0f, distance * 0.01f);
  return glm::perspective(fieldOfView, std::max(aspect, 1e-3f), nearPlane, distance + radius * 4.0f);
}

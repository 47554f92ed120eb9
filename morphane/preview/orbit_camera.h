#pragma once
// The preview's camera: it circles a target point at a distance, z up as in the game's meshes,
// whose figures face -y. Yaw 0 looks at the front, 90 degrees from the right side, 180 at the back.
#include <glm/glm.hpp>

#include "morphane/nif/vector3.h"

struct Bounds {
  Vector3 low;
  Vector3 high;
  bool empty = true;

  void Add(const Vector3& point);
};

enum class CameraView { Front, Side, Back };

struct OrbitCamera {
  glm::vec3 target{0.0f};
  float distance = 1.0f;
  float yaw = 0.0f;    // radians about +z
  float pitch = 0.0f;  // radians above the horizontal
  float fieldOfView = glm::radians(40.0f);  // vertical
  float radius = 1.0f;  // of the framed bounds' sphere: near and far planes hold it

  // Looks at the middle of the bounds from just far enough that all of them is in view at the
  // aspect ratio (width / height); the direction of view stays.
  void Frame(const Bounds& bounds, float aspect);
  void SetView(CameraView view);
  // Mouse movement in pixels: the orbit turns a quarter round per 200 pixels; the pan moves the
  // target so that the point under the pointer follows it in a viewport that high; a wheel step
  // brings the camera a tenth closer (negative steps go away).
  void Orbit(float dxPixels, float dyPixels);
  void Pan(float dxPixels, float dyPixels, int viewportHeight);
  void Zoom(float steps);

  glm::vec3 Eye() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
};

#pragma once
// Draws a preview scene with OpenGL 3.3 core, or 2.1 where only that is there: each shape lit from
// the camera with its display normals, over a neutral background with the floor grid. One
// renderer serves one GL context, which must be current for every call; what it made there goes
// with the context, so it is dropped without GL calls.
#include <vector>

#include "morphane/preview/preview_scene.h"

class GLRenderer {
 public:
  GLRenderer() = default;
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // Buffers for a scene it has not seen (a new build); otherwise only each shape's changed range
  // of vertices is sent again. The scene's changed ranges are then cleared.
  void Upload(PreviewScene& scene);
  void Render(const PreviewScene& scene, int width, int height);

  // Whether the shaders were made (false: the context cannot draw them; only the background shows).
  bool ready = false;

 private:
  struct ShapeBuffers {
    unsigned vertices = 0;  // positions and normals, interleaved
    unsigned triangles = 0;
    int indexCount = 0;
  };

  void Prepare();
  void MakeBuffers(PreviewScene& scene);
  // Positions and normals of a buffer as the shaders' inputs.
  void Bind(unsigned vertexBuffer) const;

  bool prepared_ = false;
  bool core_ = false;
  unsigned program_ = 0;
  unsigned vertexArray_ = 0;
  int viewProjection_ = -1;
  int eye_ = -1;
  int colour_ = -1;
  int lit_ = -1;
  unsigned generation_ = 0;
  bool built_ = false;
  std::vector<ShapeBuffers> shapes_;
  unsigned grid_ = 0;
  int gridCount_ = 0;
  std::vector<float> staging_;
};

// Installs the drawing of the preview window: one renderer for the view's context.
void InstallGLPreviewDrawing();

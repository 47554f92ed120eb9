#pragma once
// How a preview scene reaches the screen. The window program installs the GL drawing at start
// (it is linked only into that program); without it, as in tests and command-line runs, the scene
// is built and kept up to date all the same and nothing is drawn.
#include "morphane/preview/preview_scene.h"

struct PreviewDrawing {
  // With the view's GL context current: takes what changed in the scene and draws a picture of
  // width x height pixels.
  void (*draw)(PreviewScene& scene, int width, int height) = nullptr;
  // The view and its context are gone: forget what was made in it.
  void (*forget)() = nullptr;
};

void InstallPreviewDrawing(const PreviewDrawing& drawing);
const PreviewDrawing& InstalledPreviewDrawing();

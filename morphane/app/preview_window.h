#pragma once
// The 3D preview: a resizable window beside the main one showing the current outfit's source mesh
// with the current slider values, following every trackbar move. The body shown (small or big),
// the weight the big body is blended at, and a "reset view" button sit above the view; the view
// turns with the left button, pans with the middle one (or Shift and the left), zooms with the
// wheel and looks from the front, the side and the back on the keys 1, 3 and 5.
#include <string>

#include "morphane/preview/preview_scene.h"
#include "platform/window/win_types.h"

class SliderApp;

constexpr int IDC_PREVIEW = 495;  // the main window's button

inline constexpr const char* PREVIEW_WINDOW_CLASS = "MorphanePreview";
inline constexpr const char* PREVIEW_VIEW_CLASS = "MorphanePreviewView";

// Children of the preview window.
constexpr int IDC_PREVIEW_BODY = 1;
constexpr int IDC_PREVIEW_WEIGHT = 2;
constexpr int IDC_PREVIEW_RESET = 3;
constexpr int IDC_PREVIEW_VIEW = 4;
constexpr int IDC_PREVIEW_NOTE = 5;

// Client size the window opens with.
constexpr int PREVIEW_WIDTH = 560;
constexpr int PREVIEW_HEIGHT = 640;

class PreviewWindow {
 public:
  platform::HWND window = nullptr;
  platform::HWND view = nullptr;
  platform::HWND bodyList = nullptr;
  platform::HWND weightLabel = nullptr;
  platform::HWND weightBar = nullptr;
  platform::HWND weightText = nullptr;
  platform::HWND resetButton = nullptr;
  platform::HWND note = nullptr;  // shown instead of the view when there is nothing to draw
  PreviewScene scene;

  // Creates the window, or brings it to the front, on the app's current set and slider values.
  void Open(SliderApp& app);
  // Builds the scene again from the set's source mesh (after an outfit change).
  void Load(SliderApp& app);
  // Takes the sliders' current values: each slider that moved moves its vertices; a different set
  // of sliders builds the scene again.
  void Follow(SliderApp& app);

  platform::LRESULT WindowProc(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam);
  platform::LRESULT ViewProc(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                             platform::LPARAM lParam);

 private:
  enum class Drag { None, Orbit, Pan };

  void Layout(int width, int height);
  void ShowNote(const std::string& text);
  void Redraw();
  void ResetView();
  void ShowWeight();

  Drag drag_ = Drag::None;
  int lastX_ = 0;
  int lastY_ = 0;
};

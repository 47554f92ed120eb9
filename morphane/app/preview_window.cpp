#include "morphane/app/preview_window.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/app/slider_app.h"
#include "morphane/app/texts.h"
#include "morphane/build/body_paths.h"
#include "morphane/preview/preview_drawing.h"
#include "platform/window/controls.h"
#include "platform/window/gl_surface.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

constexpr int BAR_HEIGHT = 36;
constexpr int MARGIN = 8;
constexpr int RESET_WIDTH = 100;

LRESULT PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!theApp) return DefWindowProc(window, message, wParam, lParam);
  return theApp->preview.WindowProc(window, message, wParam, lParam);
}

LRESULT PreviewViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!theApp) return DefWindowProc(window, message, wParam, lParam);
  return theApp->preview.ViewProc(window, message, wParam, lParam);
}

// Registered on the first opening; later ones find the classes there (a second registration fails
// and leaves the first).
void RegisterPreviewClasses(HINSTANCE instance) {
  WNDCLASSEX frame;
  frame.style = CS_HREDRAW | CS_VREDRAW;
  frame.lpfnWndProc = PreviewWindowProc;
  frame.hInstance = instance;
  frame.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frame.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
  frame.lpszClassName = PREVIEW_WINDOW_CLASS;
  RegisterClassEx(&frame);
  WNDCLASSEX view;
  view.style = CS_OWNDC;
  view.lpfnWndProc = PreviewViewProc;
  view.hInstance = instance;
  view.hCursor = LoadCursor(nullptr, IDC_ARROW);
  view.lpszClassName = PREVIEW_VIEW_CLASS;
  RegisterClassEx(&view);
}

HWND CreateChild(HWND parent, HINSTANCE instance, const char* className, const char* text, DWORD style, int id,
                 HFONT font) {
  HWND child = CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), instance, nullptr);
  if (font) SetFont(child, font);
  return child;
}

float Aspect(HWND view) {
  RECT client;
  GetClientRect(view, &client);
  return client.bottom > 0 ? static_cast<float>(client.right) / static_cast<float>(client.bottom) : 1.0f;
}

bool SameSliders(const std::vector<BuildSlider>& a, const std::vector<BuildSlider>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].invert != b[k].invert || a[k].dataNames != b[k].dataNames) return false;
  }
  return true;
}

}  // namespace

void PreviewWindow::Open(SliderApp& app) {
  if (window) {
    ShowWindow(window, SW_SHOW);
    return;
  }
  RegisterPreviewClasses(app.instance);
  RECT outer{0, 0, PREVIEW_WIDTH, PREVIEW_HEIGHT};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, 0, 0);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // Beside the main window where the screen has room, so the sliders stay in sight.
  RECT main;
  GetWindowRect(app.mainWindow, &main);
  const int x = std::max(0, std::min(static_cast<int>(main.right) + 8, GetSystemMetrics(SM_CXSCREEN) - width));
  window = CreateWindowEx(0, PREVIEW_WINDOW_CLASS, TEXT_PREVIEW_TITLE, WS_OVERLAPPEDWINDOW, x, main.top, width,
                          height, app.mainWindow, nullptr, app.instance, nullptr);
  if (!window) return;
  bodyList = CreateChild(window, app.instance, "ComboBox", "BodyList", CBS_DROPDOWNLIST, IDC_PREVIEW_BODY, app.font);
  combo::AddString(bodyList, TEXT_SMALL_HEADING);
  combo::AddString(bodyList, TEXT_BIG_HEADING);
  combo::SetCurSel(bodyList, 1);
  weightLabel = CreateChild(window, app.instance, "STATIC", TEXT_WEIGHT_LABEL, SS_RIGHT, 0, app.font);
  weightBar = CreateChild(window, app.instance, "msctls_trackbar32", "Trackbar", TBS_AUTOTICKS, IDC_PREVIEW_WEIGHT,
                          nullptr);
  trackbar::SetRange(weightBar, 0, 100, true);
  trackbar::SetPageSize(weightBar, 10);
  trackbar::SetTicFreq(weightBar, 10);
  trackbar::SetPos(weightBar, scene.weight, true);
  weightText = CreateChild(window, app.instance, "STATIC", "", 0, 0, app.font);
  resetButton = CreateChild(window, app.instance, "BUTTON", TEXT_RESET_VIEW, BS_PUSHBUTTON, IDC_PREVIEW_RESET, app.font);
  view = CreateChild(window, app.instance, PREVIEW_VIEW_CLASS, "", 0, IDC_PREVIEW_VIEW, nullptr);
  note = CreateChild(window, app.instance, "STATIC", "", SS_CENTER, IDC_PREVIEW_NOTE, app.font);
  Layout(PREVIEW_WIDTH, PREVIEW_HEIGHT);
  Load(app);
  ShowWeight();
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
}

void PreviewWindow::Load(SliderApp& app) {
  if (!window) return;
  const BodyBuildInput input = OutfitBuildInput(app, app.config, false);
  const std::string path = SourceMeshPath(input.shapeDataPath, input.setFolder, input.sourceFile);
  NifFile source;
  const bool read = source.Load(path) == 0;
  scene.Build(source, input.baseShapes, input.smallSliders, input.bigSliders, app.diffs);
  ResetView();
  // Without an outfit there is no mesh to name, only nothing to draw.
  if (!read && !input.sourceFile.empty()) ShowNote(TEXT_CANNOT_READ + path);
  else if (!scene.Drawable()) ShowNote(TEXT_NO_TRIANGLES);
  else ShowNote("");
  Redraw();
}

void PreviewWindow::Follow(SliderApp& app) {
  if (!window) return;
  const BodyBuildInput input = OutfitBuildInput(app, app.config, false);
  const std::vector<BuildSlider>& small = input.smallSliders;
  const std::vector<BuildSlider>& big = input.bigSliders;
  if (!SameSliders(small, scene.model.smallSliders) || !SameSliders(big, scene.model.bigSliders)) {
    Load(app);
    return;
  }
  for (auto [column, sliders] : {std::pair{BodyColumn::Small, &small}, std::pair{BodyColumn::Big, &big}}) {
    const std::vector<BuildSlider>& shown = column == BodyColumn::Small ? scene.model.smallSliders : scene.model.bigSliders;
    for (std::size_t k = 0; k < sliders->size(); ++k) {
      if ((*sliders)[k].value != shown[k].value) scene.SetValue(column, k, (*sliders)[k].value);
    }
  }
  Redraw();
}

void PreviewWindow::Layout(int width, int height) {
  MoveWindow(bodyList, MARGIN, 7, 110, 200, 1);
  MoveWindow(weightLabel, 126, 11, 50, 20, 1);
  MoveWindow(weightBar, 180, 7, 200, 24, 1);
  MoveWindow(weightText, 384, 11, 40, 20, 1);
  MoveWindow(resetButton, std::max(width - RESET_WIDTH - MARGIN, 430), 6, RESET_WIDTH, 25, 1);
  const int viewHeight = std::max(height - BAR_HEIGHT, 1);
  MoveWindow(view, 0, BAR_HEIGHT, std::max(width, 1), viewHeight, 1);
  MoveWindow(note, 0, BAR_HEIGHT + viewHeight / 2 - 10, std::max(width, 1), 20, 1);
}

void PreviewWindow::ShowNote(const std::string& text) {
  SetWindowText(note, text.c_str());
  ShowWindow(note, text.empty() ? SW_HIDE : SW_SHOW);
  ShowWindow(view, text.empty() ? SW_SHOW : SW_HIDE);
}

void PreviewWindow::Redraw() {
  if (view) InvalidateRect(view, nullptr, 0);
}

void PreviewWindow::ResetView() { scene.ResetView(Aspect(view)); }

void PreviewWindow::ShowWeight() {
  const bool big = scene.body == BodyColumn::Big;
  EnableWindow(weightBar, big);
  SetWindowText(weightText, big ? (std::to_string(scene.weight) + "%").c_str() : "");
}

LRESULT PreviewWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (hwnd == window) Layout(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      Redraw();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_PREVIEW_BODY && HIWORD(wParam) == CBN_SELCHANGE) {
        scene.SetBody(combo::GetCurSel(bodyList) == 0 ? BodyColumn::Small : BodyColumn::Big);
        ShowWeight();
        Redraw();
      } else if (LOWORD(wParam) == IDC_PREVIEW_RESET) {
        ResetView();
        Redraw();
      }
      return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == weightBar) {
        scene.SetWeight(trackbar::GetPos(weightBar));
        ShowWeight();
        Redraw();
      }
      return 0;
    case WM_DESTROY:
      if (hwnd == window) {
        if (InstalledPreviewDrawing().forget) InstalledPreviewDrawing().forget();
        window = view = bodyList = weightLabel = weightBar = weightText = resetButton = note = nullptr;
        drag_ = Drag::None;
      }
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT PreviewWindow::ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
      drag_ = message == WM_MBUTTONDOWN || (wParam & MK_SHIFT) ? Drag::Pan : Drag::Orbit;
      lastX_ = x;
      lastY_ = y;
      return 0;
    case WM_MOUSEMOVE: {
      if (drag_ == Drag::None) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      if (drag_ == Drag::Orbit) scene.camera.Orbit(static_cast<float>(x - lastX_), static_cast<float>(y - lastY_));
      else scene.camera.Pan(static_cast<float>(x - lastX_), static_cast<float>(y - lastY_), client.bottom);
      lastX_ = x;
      lastY_ = y;
      Redraw();
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      drag_ = Drag::None;
      return 0;
    case WM_MOUSEWHEEL:
      scene.camera.Zoom(static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA);
      Redraw();
      return 0;
    case WM_KEYDOWN: {
      const int key = static_cast<int>(wParam);
      if (key == '1' || key == VK_NUMPAD0 + 1) scene.camera.SetView(CameraView::Front);
      else if (key == '3' || key == VK_NUMPAD0 + 3) scene.camera.SetView(CameraView::Side);
      else if (key == '5' || key == VK_NUMPAD0 + 5) scene.camera.SetView(CameraView::Back);
      else return DefWindowProc(hwnd, message, wParam, lParam);
      Redraw();
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      const PreviewDrawing& drawing = InstalledPreviewDrawing();
      if (drawing.draw && MakeGLCurrent(hwnd)) {
        RECT client;
        GetClientRect(hwnd, &client);
        drawing.draw(scene, client.right, client.bottom);
        SwapGLBuffers(hwnd);
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

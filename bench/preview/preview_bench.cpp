// The preview following a dragged trackbar on a 30,000-vertex body with 60 sliders: per step of the
// drag, the vertex update (the moved slider's vertices and the normals around them), the upload of
// what changed, and the drawing up to the presented frame, each timed apart. The baseline, measured
// in the same run, is what the update would cost without its increments: the whole scene built again
// and every buffer sent again.
#include <epoxy/gl.h>
#include <unistd.h>
#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "morphane/app/outfit_state.h"
#include "morphane/build/body_paths.h"
#include "morphane/preview/gl/gl_renderer.h"
#include "morphane/sliders/preset_store.h"
#include "platform/window/backend.h"
#include "platform/window/gl_surface.h"
#include "platform/window/window.h"
#include "platform/window/wx/wx_backend.h"
#include "tools/morphane-example/workspace.h"

namespace {

constexpr std::uint32_t BODY_VERTICES = 30000;
constexpr int SLIDERS = 60;
constexpr int VIEW_SIZE = 800;
constexpr double FRAME_BUDGET_MS = 16.0;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::milli>(to - from).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

platform::LRESULT PlainProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                            platform::LPARAM lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

// A shown window with a GL view of VIEW_SIZE pixels square, through the window system as the
// preview makes it; null when there is no display or no GL.
platform::HWND OpenView() {
  using namespace platform;
  RegisterWxBackend();
  if (StartWindowSystem() != BackendKind::Display) return nullptr;
  for (const auto& [name, style] : {std::pair{"BenchFrame", UINT{0}}, std::pair{"BenchView", CS_OWNDC}}) {
    WNDCLASSEX windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = name;
    RegisterClassEx(&windowClass);
  }
  RECT outer{0, 0, VIEW_SIZE, VIEW_SIZE};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, 0, 0);
  HWND frame = CreateWindowEx(0, "BenchFrame", "preview bench", WS_OVERLAPPEDWINDOW, 0, 0, outer.right - outer.left,
                              outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
  HWND view = CreateWindowEx(0, "BenchView", "", WS_CHILD | WS_VISIBLE, 0, 0, VIEW_SIZE, VIEW_SIZE, frame, nullptr,
                             nullptr, nullptr);
  ShowWindow(frame, SW_SHOW);
  // The window manager maps it in its own time.
  for (int i = 0; i < 400 && !MakeGLCurrent(view); ++i) {
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return MakeGLCurrent(view) ? view : nullptr;
}

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("morphane-preview-bench-" + std::to_string(getpid()));
  std::string error;
  if (!morphane_example::WriteWorkspace(folder.string(), morphane_example::LargeWorkspace(BODY_VERTICES, SLIDERS),
                                        error)) {
    std::fprintf(stderr, "preview_bench: %s\n", error.c_str());
    return 1;
  }
  std::filesystem::current_path(folder);
  const std::map<std::string, std::string> config = {{"ShapeDataPath", ".\\ShapeData\\"}};
  OutfitState outfit;
  LoadPresetFiles(START_OUTFIT, outfit.sliders.presets);
  SliderSetScan scan;
  ScanSliderSetFiles(START_OUTFIT, scan);
  for (const SliderSetDef& set : scan.matches) LoadSliderSet(outfit, set, config.at("ShapeDataPath"), SliderRows::Hidden);
  const BodyBuildInput input = OutfitBuildInput(outfit, config, false);
  NifFile source;
  if (source.Load(SourceMeshPath(input.shapeDataPath, input.setFolder, input.sourceFile)) != 0) {
    std::fprintf(stderr, "preview_bench: the workspace's mesh cannot be read\n");
    return 1;
  }

  const platform::HWND view = OpenView();
  if (!view) {
    std::fprintf(stderr, "preview_bench: needs a display with OpenGL (run it through tests/gui/run-under-xvfb.sh)\n");
    return 2;
  }
  const std::string driver = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + " (" +
                             reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")";
  PreviewScene scene;
  scene.Build(source, input.baseShapes, input.smallSliders, input.bigSliders, outfit.diffs);
  scene.ResetView(1.0f);
  GLRenderer renderer;
  renderer.Upload(scene);
  if (!renderer.ready) {
    std::fprintf(stderr, "preview_bench: the GL context cannot draw the preview\n");
    return 1;
  }

  // The slider that moves the most vertices of the body, dragged through every trackbar position.
  std::size_t dragged = 0;
  for (std::size_t k = 0; k < scene.model.bigSliders.size(); ++k) {
    if (scene.model.shapes[0].big.moves[k].size() > scene.model.shapes[0].big.moves[dragged].size()) dragged = k;
  }
  std::vector<double> updates, uploads, renders, frames, uploadedVertices;
  for (int position = 0; position <= 100; ++position) {
    const auto start = Clock::now();
    scene.SetValue(BodyColumn::Big, dragged, static_cast<float>(position) / 100.0f);
    const auto updated = Clock::now();
    std::size_t sent = 0;
    for (const SceneShape& shape : scene.shapes) sent += shape.changedEnd - shape.changedBegin;
    renderer.Upload(scene);
    glFinish();
    const auto uploaded = Clock::now();
    renderer.Render(scene, VIEW_SIZE, VIEW_SIZE);
    platform::SwapGLBuffers(view);
    glFinish();
    const auto presented = Clock::now();
    updates.push_back(Ms(start, updated));
    uploads.push_back(Ms(updated, uploaded));
    renders.push_back(Ms(uploaded, presented));
    frames.push_back(Ms(start, presented));
    uploadedVertices.push_back(static_cast<double>(sent));
  }

  // Baseline: every step the scene built anew from the mesh and every buffer sent again.
  std::vector<double> rebuilds;
  std::vector<BuildSlider> big = input.bigSliders;
  for (int position = 0; position <= 20; ++position) {
    big[dragged].value = static_cast<float>(position) / 20.0f;
    const auto start = Clock::now();
    PreviewScene fresh;
    fresh.Build(source, input.baseShapes, input.smallSliders, big, outfit.diffs);
    fresh.camera = scene.camera;
    renderer.Upload(fresh);
    glFinish();
    rebuilds.push_back(Ms(start, Clock::now()));
  }
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  platform::DestroyWindow(platform::GetParent(view));

  const double update = Median(updates), upload = Median(uploads), render = Median(renders);
  const double vertexWork = update + upload, baseline = Median(rebuilds);
  std::printf("preview of a %u-vertex body, %d sliders, %dx%d view, %s; dragging slider %zu "
              "(%zu vertices of the body) through 101 positions\n",
              BODY_VERTICES, SLIDERS, VIEW_SIZE, VIEW_SIZE, driver.c_str(), dragged,
              scene.model.shapes[0].big.moves[dragged].size());
  std::printf("vertex update, median: %.2f ms; upload of the changed range (median %.0f vertices): %.2f ms\n", update,
              Median(uploadedVertices), upload);
  std::printf("update + upload: %.2f ms per step (target %.0f ms: %s)\n", vertexWork, FRAME_BUDGET_MS,
              vertexWork <= FRAME_BUDGET_MS ? "met" : "missed");
  std::printf("rendering to the presented frame, median: %.2f ms\n", render);
  std::printf("whole step, slider change to frame presented: median %.2f ms, mean %.2f ms: %.1f frames per second "
              "while dragging\n",
              Median(frames), Mean(frames), 1000.0 / Mean(frames));
  std::printf("baseline, the scene built again and sent whole: %.2f ms; update + upload is %.3f of it (%.1fx faster)\n",
              baseline, vertexWork / baseline, baseline / vertexWork);
  return 0;
}

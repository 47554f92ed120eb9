#include "morphane/app/slider_app.h"

#include "morphane/app/load_config.h"
#include "morphane/app/start_preload.h"
#include "morphane/build/body_build.h"
#include "platform/window/window.h"

SliderApp* theApp = nullptr;

SliderApp::SliderApp(platform::HWND mainWindow, platform::HINSTANCE instance)
    : mainWindow(mainWindow), instance(instance) {
  // Before anything here reads files: the start's reading thread is done with them then.
  diffs.cache = TakeStartOutfitData();
  platform::INITCOMMONCONTROLSEX controls;
  controls.dwICC = platform::ICC_LISTVIEW_CLASSES;
  platform::InitCommonControlsEx(&controls);
  LoadConfig();
  LoadPresets(START_OUTFIT);
}

// Members go in reverse order by themselves; the windows belong to the window system.
SliderApp::~SliderApp() = default;

void SliderApp::LoadConfig() { LoadMorphaneConfig(config); }

void SliderApp::LoadPresets(const std::string& setName) { LoadPresetFiles(setName, sliders.presets); }

void SliderApp::OnHScroll(int scrollCode, platform::HWND trackbar, int position) {
  float value = 0;
  if (!TrackbarValueForScroll(scrollCode, trackbar, position, value)) return;
  sliders.OnTrackbar(trackbar, value);
  preview.Follow(*this);
}

void SliderApp::OpenPreview() { preview.Open(*this); }

int SliderApp::BuildBodies(bool toCurrentFolder) {
  BodyBuildReport report;
  return BuildBodies(toCurrentFolder, report);
}

int SliderApp::BuildBodies(bool toCurrentFolder, BodyBuildReport& report) {
  return BuildBodyMeshes(OutfitBuildInput(*this, config, toCurrentFolder), diffs, report);
}

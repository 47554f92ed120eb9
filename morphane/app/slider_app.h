#pragma once
// The one application object of morphane: every window handler reaches the program's state
// through theApp. Fields keep the order in which the program's parts rely on them.
#include <map>
#include <string>
#include <vector>

#include "morphane/app/outfit_state.h"
#include "morphane/app/preview_window.h"
#include "platform/window/win_types.h"

constexpr int IDC_CREATE = 496;
constexpr int IDC_GENERATE = 497;
constexpr int IDC_OUTFIT_LIST = 498;
constexpr int IDC_PRESETS_LIST = 499;

// The loaded outfit (slider panel, slider data, base shapes, set paths) is the OutfitState part.
class SliderApp : public OutfitState {
 public:
  SliderApp(platform::HWND mainWindow, platform::HINSTANCE instance);
  ~SliderApp();
  SliderApp(const SliderApp&) = delete;
  SliderApp& operator=(const SliderApp&) = delete;

  platform::HFONT font = nullptr;
  platform::HWND mainWindow = nullptr;
  platform::HINSTANCE instance = nullptr;
  platform::HWND generateButton = nullptr;
  platform::HWND createButton = nullptr;
  platform::HWND preSetsList = nullptr;
  platform::HWND outfitList = nullptr;
  // Holds the slider rows between the column headings and the create button, and scrolls them
  // when there are more than it shows.
  platform::HWND sliderRegion = nullptr;
  std::map<std::string, std::string> config;
  std::vector<std::string> outfitNames;
  PreviewWindow preview;

  // Configuration from the registry and Config.xml; never fails.
  void LoadConfig();
  // Presets of one slider set into sliders.presets.
  void LoadPresets(const std::string& setName);
  // Slider set files: fills the set fields, the slider panel, the diff store and the outfit list.
  void LoadSliderSets(const std::string& setName);

  void CreateControls();
  void FillPresetList();
  // index = control identifier - IDC_CREATE.
  void OnCommand(int index, int notificationCode);
  void ReloadOutfit(const std::string& outfitName);
  void OnHScroll(int scrollCode, platform::HWND trackbar, int position);

  // The preview window, opened or brought to the front.
  void OpenPreview();

  // 0 both meshes written, 1 the source mesh cannot be loaded, 4 a mesh cannot be written.
  int BuildBodies(bool toCurrentFolder);
  // The same, telling which files were written or which one failed.
  int BuildBodies(bool toCurrentFolder, BodyBuildReport& report);
};

extern SliderApp* theApp;

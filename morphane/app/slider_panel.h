#pragma once
// The slider rows of the main window: per slider a trackbar for the small body (left column) and
// one for the big body (right column), with their name labels and value displays, the presets of
// the selected slider set, and the values the body build reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "morphane/app/slider_state.h"
#include "morphane/sliders/preset_store.h"
#include "platform/window/win_types.h"

constexpr int FIRST_SLIDER_ID = 500;
constexpr int SLIDER_ROW_HEIGHT = 30;

class SliderPanel {
 public:
  platform::HWND parent = nullptr;
  platform::HINSTANCE instance = nullptr;
  platform::HFONT font = nullptr;
  std::int32_t firstControlId = FIRST_SLIDER_ID;
  std::int32_t rowCount = 0;  // visible rows since the last Clear
  PresetStore presets;
  // Every slider is in both lists at the same index.
  std::vector<SliderState> bigSliders;
  std::vector<SliderState> smallSliders;
  // The indexes of each name's sliders in both lists, ascending, so a set of many sliders loads in
  // time linear in its size.
  std::unordered_map<std::string, std::vector<std::size_t>> indexesByName;

  // A visible row at y = 100 + 30 x rowCount of the main window, both trackbars carrying the next
  // control id. In a scroll region below the main window the row goes where that place is in the
  // region's content, which grows to hold it.
  void AddSlider(const std::string& name, bool invert);
  // Both columns' values without any window; takes no row.
  void AddHiddenSlider(const std::string& name, bool invert);
  // Defaults of every slider of that name; values and trackbars stay.
  void SetDefaults(const std::string& name, float big, float small);
  void AddDataName(const std::string& sliderName, const std::string& dataName);
  // In each column, the last slider named `sliderName` is shown only while the last slider named
  // `requiredName` holds `value`; nothing happens unless both exist.
  void AddRequirement(const std::string& requiredName, const std::string& sliderName, float value);
  // The preset's value where it gives one, else the default, for every slider and column.
  void ApplyPreset(const std::string& presetName);
  // The moved trackbar's slider takes the value; the big column is searched first.
  void OnTrackbar(platform::HWND trackbar, float x);
  // Destroys every row's windows and forgets the sliders and presets; a scroll region is left
  // with nothing to scroll.
  void Clear();
};

// The value a horizontal-scroll message gives the trackbar's slider: false for the release of the
// thumb (code 4) and for codes a trackbar does not send.
bool TrackbarValueForScroll(int scrollCode, platform::HWND trackbar, int position, float& value);

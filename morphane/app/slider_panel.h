#pragma once
// The slider rows of the main window: per slider a trackbar for the small body (left column) and
// one for the big body (right column), with their name labels and value displays, the presets of
// the selected slider set, and the values the body build reads.
#include <cstddef>
#include <cstdint>
#include <set>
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
  PresetStore presets;
  // Every slider is in both lists at the same index. They hold every value, whether its row has
  // windows or not.
  std::vector<SliderState> bigSliders;
  std::vector<SliderState> smallSliders;
  // The last slider of each name, and for each slider the one of its name before it (NO_SLIDER
  // for none), so that a set of many sliders loads in time linear in its size.
  static constexpr std::uint32_t NO_SLIDER = UINT32_MAX;
  std::unordered_map<std::string, std::uint32_t> lastOfName;
  std::vector<std::uint32_t> previousOfName;
  // The slider of each visible row since the last Clear, top row first.
  std::vector<std::uint32_t> rows;
  // The rows whose windows exist. In a scroll region a row gets its windows when it comes within
  // one row of the view, and keeps them; elsewhere at once.
  std::set<std::uint32_t> madeRows;

  // A visible row at y = 100 + 30 x its number of the main window, both trackbars carrying the
  // next control id. In a scroll region below the main window the row goes where that place is in
  // the region's content, which grows to hold it.
  void AddSlider(const std::string& name, bool invert);
  // Both columns' values without any window; takes no row.
  void AddHiddenSlider(const std::string& name, bool invert);
  // Room for this many more sliders, so that a large set is not held twice while it grows.
  void Reserve(std::size_t sliders);
  // The index of the last slider of that name, NO_SLIDER for none.
  std::uint32_t LastOfName(const std::string& name) const;
  // Defaults of every slider of that name; values and trackbars stay.
  void SetDefaults(const std::string& name, float big, float small);
  void AddDataName(const std::string& sliderName, const std::string& dataName);
  // In each column, the last slider named `sliderName` is shown only while the last slider named
  // `requiredName` holds `value`; nothing happens unless both exist.
  void AddRequirement(const std::string& requiredName, const std::string& sliderName, float value);
  // The preset's value where it gives one, else the default, for every slider and column.
  void ApplyPreset(const std::string& presetName);
  // The moved trackbar's slider takes the value.
  void OnTrackbar(platform::HWND trackbar, float x);
  // Gives windows to the rows that came within one row of a scroll region's view.
  void MakeRowsInView();
  // Destroys every row's windows and forgets the sliders and presets; a scroll region is left
  // with nothing to scroll.
  void Clear();
};

// The value a horizontal-scroll message gives the trackbar's slider: false for the release of the
// thumb (code 4) and for codes a trackbar does not send.
bool TrackbarValueForScroll(int scrollCode, platform::HWND trackbar, int position, float& value);

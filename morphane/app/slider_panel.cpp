#include "morphane/app/slider_panel.h"

#include <cmath>

#include "platform/window/controls.h"
#include "platform/window/window.h"

namespace {

constexpr int FIRST_ROW_Y = 100;
constexpr int ROW_HEIGHT = SLIDER_ROW_HEIGHT;
constexpr int SMALL_COLUMN_X = 80;
constexpr int BIG_COLUMN_X = 450;
constexpr int TRACKBAR_WIDTH = 200;
constexpr int CONTROL_HEIGHT = 20;
constexpr int LABEL_WIDTH = 80;
constexpr int VALUE_WIDTH = 30;
constexpr int TRACKBAR_MAX = 100;

platform::HWND CreateStatic(const SliderPanel& panel, const char* text, platform::DWORD style, int width) {
  // The trackbar moves its buddies beside itself, so where they start does not matter.
  platform::HWND control = platform::CreateWindowEx(0, "STATIC", text, platform::WS_CHILD | platform::WS_VISIBLE | style,
                                                    0, 10, width, CONTROL_HEIGHT, panel.parent, nullptr,
                                                    panel.instance, nullptr);
  platform::SetFont(control, panel.font);
  return control;
}

SliderState CreateRow(const SliderPanel& panel, const std::string& name, bool invert, int x, int y, int id) {
  SliderState state;
  state.name = name;
  state.invert = invert;
  state.trackbar = platform::CreateWindowEx(
      0, "msctls_trackbar32", "Trackbar", platform::WS_CHILD | platform::WS_VISIBLE | platform::TBS_AUTOTICKS, x, y,
      TRACKBAR_WIDTH, CONTROL_HEIGHT, panel.parent,
      reinterpret_cast<platform::HMENU>(static_cast<platform::UINT_PTR>(id)), panel.instance, nullptr);
  platform::trackbar::SetRange(state.trackbar, 0, TRACKBAR_MAX, true);
  platform::trackbar::SetPageSize(state.trackbar, 20);
  platform::trackbar::SetTicFreq(state.trackbar, 5);
  state.label = CreateStatic(panel, name.c_str(), platform::SS_RIGHT, LABEL_WIDTH);
  state.valueText = CreateStatic(panel, "0", 0, VALUE_WIDTH);
  platform::trackbar::SetBuddy(state.trackbar, true, state.label);
  platform::trackbar::SetBuddy(state.trackbar, false, state.valueText);
  return state;
}

// x x 100 truncated towards zero, as an int the trackbar can clamp; the trackbar's own range
// bounds what is asked, so huge or not-a-number values cannot overflow the conversion.
int TrackbarPosition(float x) {
  const double position = std::trunc(static_cast<double>(x) * 100.0);
  if (std::isnan(position)) return 0;
  if (position < 0) return 0;
  if (position > TRACKBAR_MAX) return TRACKBAR_MAX;
  return static_cast<int>(position);
}

using NameIndex = std::unordered_map<std::string, std::vector<std::size_t>>;

const std::vector<std::size_t>& IndexesOf(const NameIndex& index, const std::string& name) {
  static const std::vector<std::size_t> none;
  const auto found = index.find(name);
  return found == index.end() ? none : found->second;
}

void AddRequirementIn(std::vector<SliderState>& states, const NameIndex& index, const std::string& requiredName,
                      const std::string& sliderName, float value) {
  const std::vector<std::size_t>& required = IndexesOf(index, requiredName);
  const std::vector<std::size_t>& dependent = IndexesOf(index, sliderName);
  if (required.empty() || dependent.empty()) return;
  states[required.back()].requirements.push_back({value, states[dependent.back()].trackbar});
}

using PresetLookup = bool (PresetStore::*)(const std::string&, const std::string&, float&) const;

void ApplyPresetTo(std::vector<SliderState>& states, const PresetStore& presets, PresetLookup lookup,
                   const std::string& presetName) {
  for (SliderState& state : states) {
    float x = state.defaultValue;
    float given = 0;
    if ((presets.*lookup)(presetName, state.name, given)) x = given;
    state.SetValue(x);
    if (state.trackbar) platform::trackbar::SetPos(state.trackbar, TrackbarPosition(x), true);
  }
}

SliderState* FirstWithTrackbar(std::vector<SliderState>& states, platform::HWND trackbar) {
  for (SliderState& state : states) {
    if (state.trackbar == trackbar) return &state;
  }
  return nullptr;
}

void DestroyRows(const std::vector<SliderState>& states) {
  for (const SliderState& state : states) {
    if (!state.trackbar) continue;
    platform::DestroyWindow(state.trackbar);
    platform::DestroyWindow(state.valueText);
    platform::DestroyWindow(state.label);
  }
}

}  // namespace

void SliderPanel::AddSlider(const std::string& name, bool invert) {
  // The row's place in the main window, in the client area of the parent.
  platform::POINT at{SMALL_COLUMN_X, FIRST_ROW_Y + ROW_HEIGHT * rowCount};
  if (const platform::HWND window = platform::GetParent(parent)) {
    platform::ClientToScreen(window, &at);
    platform::ScreenToClient(parent, &at);
  }
  const int scrolled = platform::GetScrollPos(parent, platform::SB_VERT);
  const int y = at.y - scrolled;
  const int id = firstControlId + static_cast<int>(bigSliders.size());
  indexesByName[name].push_back(bigSliders.size());
  smallSliders.push_back(CreateRow(*this, name, invert, at.x, y, id));
  bigSliders.push_back(CreateRow(*this, name, invert, at.x + BIG_COLUMN_X - SMALL_COLUMN_X, y, id));
  ++rowCount;
  platform::scrollregion::SetContentHeight(parent, at.y + ROW_HEIGHT - (ROW_HEIGHT - CONTROL_HEIGHT) / 2);
}

void SliderPanel::AddHiddenSlider(const std::string& name, bool invert) {
  SliderState state;
  state.name = name;
  state.invert = invert;
  indexesByName[name].push_back(bigSliders.size());
  smallSliders.push_back(state);
  bigSliders.push_back(state);
}

void SliderPanel::SetDefaults(const std::string& name, float big, float small) {
  for (std::size_t i : IndexesOf(indexesByName, name)) {
    bigSliders[i].defaultValue = big;
    smallSliders[i].defaultValue = small;
  }
}

void SliderPanel::AddDataName(const std::string& sliderName, const std::string& dataName) {
  for (std::size_t i : IndexesOf(indexesByName, sliderName)) {
    bigSliders[i].dataNames.push_back(dataName);
    smallSliders[i].dataNames.push_back(dataName);
  }
}

void SliderPanel::AddRequirement(const std::string& requiredName, const std::string& sliderName, float value) {
  AddRequirementIn(bigSliders, indexesByName, requiredName, sliderName, value);
  AddRequirementIn(smallSliders, indexesByName, requiredName, sliderName, value);
}

void SliderPanel::ApplyPreset(const std::string& presetName) {
  ApplyPresetTo(bigSliders, presets, &PresetStore::GetBig, presetName);
  ApplyPresetTo(smallSliders, presets, &PresetStore::GetSmall, presetName);
}

void SliderPanel::OnTrackbar(platform::HWND trackbar, float x) {
  // Hidden sliders have no trackbar: a message without one must not reach them.
  if (!trackbar) return;
  SliderState* state = FirstWithTrackbar(bigSliders, trackbar);
  if (!state) state = FirstWithTrackbar(smallSliders, trackbar);
  if (state) state->SetValue(x);
}

void SliderPanel::Clear() {
  DestroyRows(bigSliders);
  DestroyRows(smallSliders);
  bigSliders.clear();
  smallSliders.clear();
  indexesByName.clear();
  presets.Clear();
  rowCount = 0;
  // A panel without a window (a command-line build's, on any thread) touches no window at all.
  if (parent) platform::scrollregion::SetContentHeight(parent, 0);
}

bool TrackbarValueForScroll(int scrollCode, platform::HWND trackbar, int position, float& value) {
  switch (scrollCode) {
    case platform::TB_THUMBTRACK:
      value = static_cast<float>(position / 100.0);
      return true;
    case platform::TB_LINEUP:
    case platform::TB_LINEDOWN:
    case platform::TB_PAGEUP:
    case platform::TB_PAGEDOWN:
    case platform::TB_TOP:
    case platform::TB_BOTTOM:
    case platform::TB_ENDTRACK:
      value = static_cast<float>(platform::trackbar::GetPos(trackbar) / 100.0);
      return true;
    default:
      return false;
  }
}

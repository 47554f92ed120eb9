#include "morphane/app/slider_panel.h"

#include <algorithm>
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

platform::HWND CreateStatic(const SliderPanel& panel, const std::string& text, platform::DWORD style, int width) {
  // The trackbar moves its buddies beside itself, so where they start does not matter.
  platform::HWND control = platform::CreateWindowEx(0, "STATIC", text.c_str(),
                                                    platform::WS_CHILD | platform::WS_VISIBLE | style, 0, 10, width,
                                                    CONTROL_HEIGHT, panel.parent, nullptr, panel.instance, nullptr);
  platform::SetFont(control, panel.font);
  return control;
}

// x x 100 truncated towards zero, as an int the trackbar can clamp; the trackbar's own range
// bounds what is asked, so huge or not-a-number values cannot overflow the conversion.
int TrackbarPosition(float x) {
  // A value of 0.756 gives position 75, and 1.5 is held at 100.
  const double position = std::trunc(static_cast<double>(x) * 100.0);
  // Not-a-number fails both range comparisons below and would reach the integer cast, which is
  // undefined for it.
  if (std::isnan(position)) return 0;
  if (position < 0) return 0;
  if (position > TRACKBAR_MAX) return TRACKBAR_MAX;
  return static_cast<int>(position);
}

// One column's windows of a row, showing what the state holds.
void CreateWindows(const SliderPanel& panel, SliderState& state, int x, int y, int id) {
  const platform::DWORD shown = state.trackbarShown ? platform::WS_VISIBLE : 0;
  state.trackbar = platform::CreateWindowEx(
      0, "msctls_trackbar32", "Trackbar", platform::WS_CHILD | shown | platform::TBS_AUTOTICKS, x, y, TRACKBAR_WIDTH,
      CONTROL_HEIGHT, panel.parent, reinterpret_cast<platform::HMENU>(static_cast<platform::UINT_PTR>(id)),
      panel.instance, nullptr);
  platform::trackbar::SetRange(state.trackbar, 0, TRACKBAR_MAX, true);
  platform::trackbar::SetPageSize(state.trackbar, 20);
  platform::trackbar::SetTicFreq(state.trackbar, 5);
  if (state.valueSet) platform::trackbar::SetPos(state.trackbar, TrackbarPosition(state.value), true);
  state.label = CreateStatic(panel, state.name, platform::SS_RIGHT, LABEL_WIDTH);
  state.valueText = CreateStatic(panel, state.ValueText(), 0, VALUE_WIDTH);
  platform::trackbar::SetBuddy(state.trackbar, true, state.label);
  platform::trackbar::SetBuddy(state.trackbar, false, state.valueText);
}

// A row's place in the main window, in the client area of the panel's parent (scrolled or not).
platform::POINT RowPlace(const SliderPanel& panel, std::size_t row) {
  platform::POINT at{SMALL_COLUMN_X, FIRST_ROW_Y + ROW_HEIGHT * static_cast<int>(row)};
  if (const platform::HWND window = platform::GetParent(panel.parent)) {
    platform::ClientToScreen(window, &at);
    platform::ScreenToClient(panel.parent, &at);
  }
  return at;
}

// Where the view of a scroll region lies in its content; false for a parent that is no region.
bool ViewOf(platform::HWND region, int& top, int& height) {
  platform::SCROLLINFO info;
  info.fMask = platform::SIF_PAGE | platform::SIF_POS;
  if (!platform::GetScrollInfo(region, platform::SB_VERT, &info)) return false;
  top = info.nPos;
  height = static_cast<int>(info.nPage);
  return true;
}

// Within one row of the view, where Tab from a row in view can reach it.
bool NearView(int rowTop, int viewTop, int viewHeight) {
  return rowTop + CONTROL_HEIGHT > viewTop - ROW_HEIGHT && rowTop < viewTop + viewHeight + ROW_HEIGHT;
}

void MakeRow(SliderPanel& panel, std::uint32_t row) {
  if (!panel.madeRows.insert(row).second) return;
  const std::uint32_t i = panel.rows[row];
  const platform::POINT at = RowPlace(panel, row);
  const int y = at.y - platform::GetScrollPos(panel.parent, platform::SB_VERT);
  const int id = panel.firstControlId + static_cast<int>(i);
  SliderState& small = panel.smallSliders[i];
  SliderState& big = panel.bigSliders[i];
  CreateWindows(panel, small, at.x, y, id);
  CreateWindows(panel, big, at.x + BIG_COLUMN_X - SMALL_COLUMN_X, y, id);
  // A row made above rows that exist already goes before them, where Tab expects it: after the
  // row above it that has windows, or first (the region holds nothing but rows).
  auto next = panel.madeRows.upper_bound(row);
  if (next == panel.madeRows.end()) return;
  auto self = std::prev(next);
  platform::HWND after = platform::HWND_TOP;
  if (self != panel.madeRows.begin()) after = panel.bigSliders[panel.rows[*std::prev(self)]].valueText;
  for (platform::HWND window :
       {small.trackbar, small.label, small.valueText, big.trackbar, big.label, big.valueText}) {
    platform::SetWindowPos(window, after, 0, 0, 0, 0, platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    after = window;
  }
}

// The slider's index and those of every earlier slider of its name, last first.
template <class Visit>
void ForEachOfName(const SliderPanel& panel, const std::string& name, Visit visit) {
  const auto found = panel.lastOfName.find(name);
  if (found == panel.lastOfName.end()) return;
  for (std::uint32_t i = found->second; i != SliderPanel::NO_SLIDER; i = panel.previousOfName[i]) visit(i);
}

// The value, shown, and the dependent trackbars of the column shown or hidden by it.
void SetValueIn(std::vector<SliderState>& states, std::size_t i, float x) {
  SliderState& state = states[i];
  state.SetValue(x);
  for (const SliderRequirement& requirement : state.requirements) {
    states[requirement.slider].ShowTrackbar(x == requirement.value);
  }
}

using PresetLookup = bool (PresetStore::*)(const std::string&, const std::string&, float&) const;

void ApplyPresetTo(std::vector<SliderState>& states, const PresetStore& presets, PresetLookup lookup,
                   const std::string& presetName) {
  for (std::size_t i = 0; i < states.size(); ++i) {
    SliderState& state = states[i];
    float x = state.defaultValue;
    float given = 0;
    if ((presets.*lookup)(presetName, state.name, given)) x = given;
    SetValueIn(states, i, x);
    if (state.trackbar) platform::trackbar::SetPos(state.trackbar, TrackbarPosition(x), true);
  }
}

template <class Vector>
void MakeRoomFor(Vector& vector, std::size_t more) {
  // Geometric growth still, so that many small sets loaded one after the other stay linear.
  if (vector.size() + more > vector.capacity()) vector.reserve(std::max(vector.size() + more, 2 * vector.capacity()));
}

}  // namespace

void SliderPanel::AddSlider(const std::string& name, bool invert) {
  AddHiddenSlider(name, invert);
  const auto row = static_cast<std::uint32_t>(rows.size());
  rows.push_back(static_cast<std::uint32_t>(bigSliders.size() - 1));
  const int rowTop = RowPlace(*this, row).y;
  platform::scrollregion::SetContentHeight(parent, rowTop + ROW_HEIGHT - (ROW_HEIGHT - CONTROL_HEIGHT) / 2);
  int viewTop = 0;
  int viewHeight = 0;
  if (!ViewOf(parent, viewTop, viewHeight) || NearView(rowTop, viewTop, viewHeight)) MakeRow(*this, row);
}

void SliderPanel::AddHiddenSlider(const std::string& name, bool invert) {
  SliderState state;
  state.name = name;
  state.invert = invert;
  const auto index = static_cast<std::uint32_t>(bigSliders.size());
  auto [last, first] = lastOfName.try_emplace(name, index);
  previousOfName.push_back(first ? NO_SLIDER : last->second);
  last->second = index;
  smallSliders.push_back(state);
  bigSliders.push_back(std::move(state));
}

void SliderPanel::Reserve(std::size_t sliders) {
  MakeRoomFor(bigSliders, sliders);
  MakeRoomFor(smallSliders, sliders);
  MakeRoomFor(previousOfName, sliders);
}

std::uint32_t SliderPanel::LastOfName(const std::string& name) const {
  const auto found = lastOfName.find(name);
  return found == lastOfName.end() ? NO_SLIDER : found->second;
}

void SliderPanel::SetDefaults(const std::string& name, float big, float small) {
  ForEachOfName(*this, name, [&](std::uint32_t i) {
    bigSliders[i].defaultValue = big;
    smallSliders[i].defaultValue = small;
  });
}

void SliderPanel::AddDataName(const std::string& sliderName, const std::string& dataName) {
  ForEachOfName(*this, sliderName, [&](std::uint32_t i) {
    bigSliders[i].dataNames.push_back(dataName);
    smallSliders[i].dataNames.push_back(dataName);
  });
}

void SliderPanel::AddRequirement(const std::string& requiredName, const std::string& sliderName, float value) {
  const std::uint32_t required = LastOfName(requiredName);
  const std::uint32_t dependent = LastOfName(sliderName);
  if (required == NO_SLIDER || dependent == NO_SLIDER) return;
  bigSliders[required].requirements.push_back({value, dependent});
  smallSliders[required].requirements.push_back({value, dependent});
}

// If the store has no values under the given name, every slider returns to its default.
void SliderPanel::ApplyPreset(const std::string& presetName) {
  ApplyPresetTo(bigSliders, presets, &PresetStore::GetBig, presetName);
  ApplyPresetTo(smallSliders, presets, &PresetStore::GetSmall, presetName);
}

void SliderPanel::OnTrackbar(platform::HWND trackbar, float x) {
  // Hidden sliders have no trackbar: a message without one must not reach them.
  if (!trackbar) return;
  // Both columns' trackbars of a slider carry its id.
  const int index = platform::GetDlgCtrlID(trackbar) - firstControlId;
  if (index < 0 || static_cast<std::size_t>(index) >= bigSliders.size()) return;
  const auto i = static_cast<std::size_t>(index);
  if (bigSliders[i].trackbar == trackbar) {
    SetValueIn(bigSliders, i, x);
  } else if (smallSliders[i].trackbar == trackbar) {
    SetValueIn(smallSliders, i, x);
  }
}

void SliderPanel::MakeRowsInView() {
  int viewTop = 0;
  int viewHeight = 0;
  if (rows.empty() || !ViewOf(parent, viewTop, viewHeight)) return;
  // Rows are evenly spaced: the first one near the view follows from where the view starts.
  const int firstTop = RowPlace(*this, 0).y;
  const int above = viewTop - ROW_HEIGHT - CONTROL_HEIGHT - firstTop;
  std::uint32_t row = above > 0 ? static_cast<std::uint32_t>(above / ROW_HEIGHT) : 0;
  for (; row < rows.size(); ++row) {
    const int rowTop = firstTop + ROW_HEIGHT * static_cast<int>(row);
    if (rowTop >= viewTop + viewHeight + ROW_HEIGHT) break;
    if (NearView(rowTop, viewTop, viewHeight)) MakeRow(*this, row);
  }
}

void SliderPanel::Clear() {
  for (std::uint32_t row : madeRows) {
    for (const SliderState* state : {&smallSliders[rows[row]], &bigSliders[rows[row]]}) {
      platform::DestroyWindow(state->trackbar);
      platform::DestroyWindow(state->valueText);
      platform::DestroyWindow(state->label);
    }
  }
  bigSliders.clear();
  smallSliders.clear();
  lastOfName.clear();
  previousOfName.clear();
  rows.clear();
  madeRows.clear();
  presets.Clear();
  // A panel without a window (a command-line build's, on any thread) touches no window at all.
  if (parent) platform::scrollregion::SetContentHeight(parent, 0);
}

bool TrackbarValueForScroll(int scrollCode, platform::HWND trackbar, int position, float& value) {
  switch (scrollCode) {
    case platform::TB_THUMBTRACK:
      // While the thumb is dragged the message itself carries the position: 37 becomes 0.37. The
      // codes below bring no position, so the trackbar is asked for it.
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
      // Here value is left untouched, so a caller may use it only after a true result.
      return false;
  }
}

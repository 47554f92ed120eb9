#include "morphane/app/slider_state.h"

#include <charconv>

#include "platform/window/window.h"

std::string PercentText(float x) {
  const float percent = x * 100.0f;
  // Formatted like "%g" in the C locale, whatever locale the display toolkit chose.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(percent),
                              std::chars_format::general, 6);
  return std::string(buffer, result.ptr) + "%";
}

void SliderState::SetValue(float x) {
  value = x;
  valueSet = true;
  if (valueText) platform::SetWindowText(valueText, ValueText().c_str());
}

void SliderState::ShowTrackbar(bool shown) {
  trackbarShown = shown;
  if (trackbar) platform::ShowWindow(trackbar, shown ? platform::SW_SHOW : platform::SW_HIDE);
}

std::string SliderState::ValueText() const { return valueSet ? PercentText(value) : "0"; }

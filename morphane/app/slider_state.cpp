/*
 * A value set here travels one way: it is stored, shown as text, then compared with the
 * requirements that show or hide dependent windows.
 */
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
  // Stored first because UpdateRequirements compares this field.
  value = x;
  if (valueText) platform::SetWindowText(valueText, PercentText(x).c_str());
  UpdateRequirements();
}

void SliderState::UpdateRequirements() {
  for (const SliderRequirement& requirement : requirements) {
    if (!requirement.window) continue;
    // The match is exact: a requirement of 0.5 hides its window at 0.51.
    platform::ShowWindow(requirement.window, value == requirement.value ? platform::SW_SHOW : platform::SW_HIDE);
  }
}

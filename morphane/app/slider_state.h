#pragma once
// One slider in one column (small or big body): its windows, its value and what follows from it.
#include <string>
#include <vector>

#include "platform/window/win_types.h"

// A dependent slider's trackbar, shown only while the owning slider has exactly this value.
struct SliderRequirement {
  float value = 0;
  platform::HWND window = nullptr;
};

class SliderState {
 public:
  platform::HWND trackbar = nullptr;  // none for a hidden slider
  platform::HWND valueText = nullptr;
  platform::HWND label = nullptr;
  std::string name;
  bool invert = false;
  float defaultValue = 0;
  float value = 0;  // 1.0 is the trackbar's end
  std::vector<std::string> dataNames;
  std::vector<SliderRequirement> requirements;

  // Stores the value, shows it as a percentage ("33.5%") and updates the dependent trackbars.
  void SetValue(float x);
  void UpdateRequirements();
};

// x x 100 in single precision, with up to 6 significant digits and a "%": 0.335 gives "33.5%".
std::string PercentText(float x);

#pragma once
// One slider in one column (small or big body): its windows, its value and what follows from it.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/window/win_types.h"

// A dependent slider of the same column, whose trackbar shows only while the owning slider has
// exactly this value.
struct SliderRequirement {
  float value = 0;
  std::size_t slider = 0;  // its index in the column
};

class SliderState {
 public:
  // Null for a hidden slider, and for one whose row has not come near the view yet.
  platform::HWND trackbar = nullptr;
  platform::HWND valueText = nullptr;
  platform::HWND label = nullptr;
  std::string name;
  bool invert = false;
  bool valueSet = false;       // the value display reads "0" until a value is set
  bool trackbarShown = true;   // what the requirements on this slider last said
  float defaultValue = 0;
  float value = 0;  // 1.0 is the trackbar's end
  std::vector<std::string> dataNames;
  std::vector<SliderRequirement> requirements;

  // Stores the value and shows it as a percentage ("33.5%"); the trackbar stays where it is.
  void SetValue(float x);
  // Shows or hides the trackbar, now or when it is made.
  void ShowTrackbar(bool shown);
  // What the value display says.
  std::string ValueText() const;
};

// x x 100 in single precision, with up to 6 significant digits and a "%": 0.335 gives "33.5%".
std::string PercentText(float x);

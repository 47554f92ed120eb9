#pragma once
// Named sets of slider values of one slider set. A negative half means the preset gives no value
// for that body, and the slider falls back to its default.
#include <map>
#include <string>
#include <vector>

struct PresetEntry {
  float big = -1;
  float small = -1;
};

class PresetStore {
 public:
  // Preset name -> slider name -> values; names ordered byte-wise.
  std::map<std::string, std::map<std::string, PresetEntry>> presets;

  // Merges one value pair: only halves >= 0 are stored. A slider new to an existing preset starts
  // at (0, 0), while the first slider of a new preset starts at (-1, -1).
  void Set(const std::string& presetName, const std::string& sliderName, float big, float small);
  // Found only when the preset has an entry for the slider whose half is >= 0 (not NaN).
  bool GetBig(const std::string& presetName, const std::string& sliderName, float& value) const;
  bool GetSmall(const std::string& presetName, const std::string& sliderName, float& value) const;
  // Appends the preset names in byte order.
  void GetNames(std::vector<std::string>& names) const;
  void Clear();
};

// Adds the presets of one slider set from "SliderPresets\*.xml" in the working folder. The scan
// stops at the first readable file without a SliderPresets root.
void LoadPresetFiles(const std::string& setName, PresetStore& store);

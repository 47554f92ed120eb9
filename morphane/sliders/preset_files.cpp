#include <tinyxml.h>

#include <cstring>

#include "morphane/sliders/preset_store.h"
#include "morphane/sliders/xml_files.h"

namespace {

// "small", "big" or "both", compared whole and case-sensitively; any other size gives no value.
PresetEntry ValuesForSize(const char* size, float v) {
  if (std::strcmp(size, "small") == 0) return {-1, v};
  if (std::strcmp(size, "big") == 0) return {v, -1};
  if (std::strcmp(size, "both") == 0) return {v, v};
  return {-1, -1};
}

// A Preset without set or name, and a SetSlider without name, size or a readable value, are
// skipped: they name nothing that could be applied.
void ReadPreset(const TiXmlElement& preset, const std::string& setName, PresetStore& store) {
  const char* set = preset.Attribute("set");
  const char* presetName = preset.Attribute("name");
  if (!set || !presetName || setName != set) return;
  for (const TiXmlElement* slider = preset.FirstChildElement("SetSlider"); slider;
       slider = slider->NextSiblingElement("SetSlider")) {
    const char* sliderName = slider->Attribute("name");
    const char* size = slider->Attribute("size");
    double percent = 0;
    if (!sliderName || !size || !ReadLeadingNumber(slider->Attribute("value"), percent)) continue;
    // An infinite value counts as not a number: the body is given no value.
    const PresetEntry values = ValuesForSize(size, PercentToFraction(percent));
    store.Set(presetName, sliderName, values.big, values.small);
  }
}

}  // namespace

void LoadPresetFiles(const std::string& setName, PresetStore& store) {
  ForEachXmlFile("SliderPresets", [&](TiXmlDocument& document) {
    const TiXmlElement* root = document.FirstChildElement("SliderPresets");
    if (!root) return false;
    for (const TiXmlElement* preset = root->FirstChildElement("Preset"); preset;
         preset = preset->NextSiblingElement("Preset")) {
      ReadPreset(*preset, setName, store);
    }
    return true;
  });
}

// Loading a slider set into the program: what the set files say becomes slider rows, slider data
// in the diff store, the set's paths and the outfit list.
#include "morphane/app/slider_app.h"
#include "morphane/sliders/slider_set_files.h"
#include "platform/window/controls.h"

void LoadSliderSet(OutfitState& outfit, const SliderSetDef& set, const std::string& shapeDataPath, SliderRows rows) {
  outfit.setFolder = set.setFolder;
  outfit.sourceFile = set.sourceFile;
  outfit.outputPath = set.outputPath;
  outfit.outputFile = set.outputFile;
  for (const auto& [target, shape] : set.baseShapes) {
    outfit.baseShapes[target] = shape;
    outfit.setShapes.push_back(shape);
  }

  outfit.sliders.Reserve(set.sliders.size());
  const std::size_t first = outfit.sliders.bigSliders.size();
  for (const SliderDef& slider : set.sliders) {
    if (slider.hidden || rows == SliderRows::Hidden) {
      outfit.sliders.AddHiddenSlider(slider.name, slider.invert);
    } else {
      outfit.sliders.AddSlider(slider.name, slider.invert);
    }
    for (const SliderDataFileDef& file : slider.dataFiles) {
      // A data file that cannot be opened leaves that data absent; the slider still exists.
      outfit.diffs.LoadSet(file.dataName, file.target, SliderDataPath(shapeDataPath, outfit.setFolder, file.fileName));
      outfit.sliders.AddDataName(slider.name, file.dataName);
    }
    for (const SliderRequireDef& require : slider.requirements) {
      outfit.sliders.AddRequirement(require.sliderName, slider.name, require.value);
    }
  }
  // Every slider of a name takes the defaults of the set's last slider of that name. Given once per
  // name, by that last one, so that a set of many equal names stays linear.
  for (std::size_t k = 0; k < set.sliders.size(); ++k) {
    const SliderDef& slider = set.sliders[k];
    if (outfit.sliders.LastOfName(slider.name) == first + k) {
      outfit.sliders.SetDefaults(slider.name, slider.big, slider.small);
    }
  }
  outfit.sliders.ApplyPreset(START_PRESET);
}

void SliderApp::LoadSliderSets(const std::string& setName) {
  // The rows live in the scrolling region when the window has one.
  sliders.parent = sliderRegion ? sliderRegion : mainWindow;
  sliders.instance = instance;
  sliders.font = font;
  sliders.firstControlId = FIRST_SLIDER_ID;

  setShapes.clear();
  SliderSetScan scan;
  if (!ScanSliderSetFiles(setName, scan)) return;
  outfitNames.insert(outfitNames.end(), scan.outfitNames.begin(), scan.outfitNames.end());
  const std::string shapeDataPath = config["ShapeDataPath"];
  for (const SliderSetDef& set : scan.matches) LoadSliderSet(*this, set, shapeDataPath, SliderRows::Shown);

  for (const std::string& name : outfitNames) platform::combo::AddString(outfitList, name.c_str());
  // From the second entry on, wrapping to the first: of two equal names the later one is shown.
  const int shown = platform::combo::FindStringExact(outfitList, 0, setName.c_str());
  if (shown != platform::CB_ERR) platform::combo::SetCurSel(outfitList, shown);
}

// Loading a slider set into the program: what the set files say becomes slider rows, slider data
// in the diff store, the set's paths and the outfit list.
#include "morphane/app/slider_app.h"
#include "morphane/sliders/slider_set_files.h"
#include "platform/window/controls.h"

namespace {

void LoadSliderSet(SliderApp& app, const SliderSetDef& set) {
  app.setFolder = set.setFolder;
  app.sourceFile = set.sourceFile;
  app.outputPath = set.outputPath;
  app.outputFile = set.outputFile;
  for (const auto& [target, shape] : set.baseShapes) {
    app.baseShapes[target] = shape;
    app.setShapes.push_back(shape);
  }

  const std::string shapeDataPath = app.config["ShapeDataPath"];
  for (const SliderDef& slider : set.sliders) {
    if (slider.hidden) {
      app.sliders.AddHiddenSlider(slider.name, slider.invert);
    } else {
      app.sliders.AddSlider(slider.name, slider.invert);
    }
    app.sliders.SetDefaults(slider.name, slider.big, slider.small);
    for (const SliderDataFileDef& file : slider.dataFiles) {
      // A data file that cannot be opened leaves that data absent; the slider still exists.
      app.diffs.LoadSet(file.dataName, file.target, SliderDataPath(shapeDataPath, app.setFolder, file.fileName));
      app.sliders.AddDataName(slider.name, file.dataName);
    }
    for (const SliderRequireDef& require : slider.requirements) {
      app.sliders.AddRequirement(require.sliderName, slider.name, require.value);
    }
  }
  app.sliders.ApplyPreset(START_PRESET);
}

}  // namespace

void SliderApp::LoadSliderSets(const std::string& setName) {
  sliders.parent = mainWindow;
  sliders.instance = instance;
  sliders.font = font;
  sliders.firstControlId = FIRST_SLIDER_ID;

  setShapes.clear();
  SliderSetScan scan;
  if (!ScanSliderSetFiles(setName, scan)) return;
  outfitNames.insert(outfitNames.end(), scan.outfitNames.begin(), scan.outfitNames.end());
  for (const SliderSetDef& set : scan.matches) LoadSliderSet(*this, set);

  for (const std::string& name : outfitNames) platform::combo::AddString(outfitList, name.c_str());
  // From the second entry on, wrapping to the first: of two equal names the later one is shown.
  const int shown = platform::combo::FindStringExact(outfitList, 0, setName.c_str());
  if (shown != platform::CB_ERR) platform::combo::SetCurSel(outfitList, shown);
}

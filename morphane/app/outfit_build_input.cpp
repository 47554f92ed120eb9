#include "morphane/app/load_config.h"
#include "morphane/app/outfit_state.h"

namespace {

std::vector<BuildSlider> ColumnForBuild(const std::vector<SliderState>& column) {
  std::vector<BuildSlider> sliders;
  sliders.reserve(column.size());
  for (const SliderState& state : column) sliders.push_back({state.value, state.invert, state.dataNames});
  return sliders;
}


}  // namespace

BodyBuildInput OutfitBuildInput(const OutfitState& outfit, const std::map<std::string, std::string>& config,
                                bool toCurrentFolder) {
  BodyBuildInput input;
  input.shapeDataPath = ConfigValue(config, "ShapeDataPath");
  input.skyrimDataPath = ConfigValue(config, "SkyrimDataPath");
  input.setFolder = outfit.setFolder;
  input.sourceFile = outfit.sourceFile;
  input.outputPath = outfit.outputPath;
  input.outputFile = outfit.outputFile;
  input.toCurrentFolder = toCurrentFolder;
  input.baseShapes = outfit.baseShapes;
  input.setShapes = outfit.setShapes;
  input.smallSliders = ColumnForBuild(outfit.sliders.smallSliders);
  input.bigSliders = ColumnForBuild(outfit.sliders.bigSliders);
  return input;
}

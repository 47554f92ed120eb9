#include "morphane/app/working_folder_layout.h"

platform::WorkingFolderLayout MorphaneWorkingFolderLayout() {
  platform::WorkingFolderLayout layout;
  layout.folders = {"SliderSets", "SliderPresets", "ShapeData"};
  layout.configText =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- morphane's settings. Every element is optional: take the comment marks away from one\n"
      "     to use it. Slider sets go into SliderSets\\*.xml, presets into SliderPresets\\*.xml,\n"
      "     source meshes and slider data files into ShapeData\\ (one folder per set). -->\n"
      "<MorphaneConfig>\n"
      "  <!-- The game's Data folder, when it is not found through the Wine or Proton prefix that\n"
      "       runs the game (either path form works):\n"
      "  <GameDataPath>/home/me/Games/Skyrim/Data/</GameDataPath> -->\n"
      "  <!-- Where the slider sets' meshes and data files lie (this is the default):\n"
      "  <ShapeDataPath>.\\ShapeData\\</ShapeDataPath> -->\n"
      "  <!-- The generator: slider data derived from a mesh of deformed copies of a base shape,\n"
      "       written into GenerateOutput\\:\n"
      "  <EnableGenerator>true</EnableGenerator>\n"
      "  <GeneratorFile>.\\ShapeData\\Generator.nif</GeneratorFile>\n"
      "  <GenBaseShapeName>BaseShape</GenBaseShapeName> -->\n"
      "</MorphaneConfig>\n";
  return layout;
}

#pragma once
// A morphane working folder described as data: configuration, slider sets with their meshes and
// slider data, presets, and a generator mesh. WriteWorkspace turns a description into files.
#include <string>
#include <utility>
#include <vector>

#include "tools/meshgen/mesh_builder.h"

namespace morphane_example {

// One slider data file. Its offsets are either the body change of `bodyChange` (for a target
// whose shape is the body) or, when `scale` is not 0, the target shape grown about its centre.
struct DataFile {
  std::string fileName;
  std::string target;
  std::string dataName;  // empty: the slider's name
  meshgen::DeformedCopy bodyChange;
  float scale = 0.0f;
};

struct Slider {
  std::string name;
  bool invert = false;
  bool hidden = false;
  float small = 0.0f;  // default percent, left column
  float big = 0.0f;    // default percent, right column
  std::vector<DataFile> files;
  std::string requiredSlider;  // empty: always shown
  float requiredValue = 100.0f;
};

struct SliderSet {
  std::string name;
  std::string setFolder;
  std::string sourceFile;
  std::string outputPath;
  std::string outputFile;
  meshgen::MeshOptions mesh;
  std::vector<std::pair<std::string, std::string>> baseShapes;  // target, shape name
  std::vector<Slider> sliders;
};

struct PresetValue {
  std::string slider;
  std::string size;  // "small", "big" or "both"
  float value = 0.0f;
};

struct Preset {
  std::string set;
  std::string name;
  std::vector<PresetValue> values;
};

struct SetFile {
  std::string fileName;  // in SliderSets
  std::vector<SliderSet> sets;
};

struct PresetFile {
  std::string fileName;  // in SliderPresets
  std::vector<Preset> presets;
};

// How the slider set and preset files are written: texts are given in UTF-8, and written in UTF-8
// with a declaration saying so, in code page 936 with a "GBK" declaration, or in code page 936
// without any declaration (as the program's own code page).
enum class XmlEncoding { Utf8, GbkDeclared, CodePageUndeclared };

struct Workspace {
  std::string configXml;
  XmlEncoding xmlEncoding = XmlEncoding::Utf8;
  std::string shapeDataFolder = "ShapeData";  // what the configuration's ShapeDataPath names
  std::vector<std::string> folders;  // created empty (the game data folder the bodies go to)
  std::vector<SetFile> setFiles;
  std::vector<PresetFile> presetFiles;
  std::string generatorFile;  // relative to the workspace; empty: none
  meshgen::MeshOptions generatorMesh;
  std::vector<meshgen::DeformedCopy> generatorCopies;
};

// The example of examples/morphane: three outfits in two set files (one with a body in the 2016
// edition's form), presets, a generator mesh.
Workspace ExampleWorkspace();
// One outfit "VelquinBody" with a body of `bodyVertices` and `sliderCount` sliders, each with one
// slider data file, for measuring a build.
Workspace LargeWorkspace(std::uint32_t bodyVertices, int sliderCount);

// Writes the description below `folder` (created when missing). False with a message naming the
// file at fault when something cannot be written.
bool WriteWorkspace(const std::string& folder, const Workspace& workspace, std::string& error);

}  // namespace morphane_example

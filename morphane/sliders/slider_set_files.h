#pragma once
// Slider set definitions as read from "SliderSets\*.xml": plain data, turned into sliders, slider
// data and the set's paths by the program shell.
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct SliderDataFileDef {
  std::string fileName;  // inside the set folder
  std::string target;
  std::string dataName;  // the slider's name unless the file names its own
};

struct SliderRequireDef {
  std::string sliderName;  // the slider whose value shows or hides this one
  float value = 0;         // fraction: the percent in single precision, divided by 100
};

struct SliderDef {
  std::string name;
  bool invert = false;
  bool hidden = false;
  float big = 0;    // default fractions; a missing or unreadable percent gives 0
  float small = 0;
  std::vector<SliderDataFileDef> dataFiles;
  std::vector<SliderRequireDef> requirements;
};

struct SliderSetDef {
  std::string name;
  // A missing element, or one without text, reads as the empty string.
  std::string setFolder;
  std::string sourceFile;
  std::string outputPath;
  std::string outputFile;
  std::vector<std::pair<std::string, std::string>> baseShapes;  // (target, shape name), in order
  // Grows a block at a time into the room the set's freed elements leave, never a copy of the whole.
  std::deque<SliderDef> sliders;
};

struct SliderSetScan {
  std::vector<std::string> outfitNames;  // every set of every file, in load order
  std::vector<SliderSetDef> matches;     // per file holding the wanted set, its last such set
};

// Reads every slider set file of the working folder. False when the listing could not start,
// in which case nothing was read. Items lacking a required name or target are skipped: a set or
// slider without `name`, a BaseShapeName or datafile without `target`, a datafile without text,
// a require without `slidername` or a readable `value`.
bool ScanSliderSetFiles(const std::string& wantedName, SliderSetScan& scan);

// Every set of every file, read once, for loading many outfits.
struct SliderSetLibrary {
  std::vector<std::string> outfitNames;                        // as SliderSetScan has them
  std::map<std::string, std::vector<SliderSetDef>> matches;  // per name, what a scan for it matches
};

// ScanSliderSetFiles for every name at once.
bool ScanAllSliderSetFiles(SliderSetLibrary& library);

// ShapeDataPath + "\" + set folder + "\" + file name, joined as written.
std::string SliderDataPath(const std::string& shapeDataPath, const std::string& setFolder,
                           const std::string& fileName);

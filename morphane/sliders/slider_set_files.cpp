#include "morphane/sliders/slider_set_files.h"

#include <tinyxml.h>

#include <cmath>

#include "morphane/sliders/xml_files.h"

namespace {

// GetText gives null for an element without text, and a std::string must not be built from null,
// so both missing cases are turned into an empty string.
std::string TextOfChild(const TiXmlElement& parent, const char* name) {
  const TiXmlElement* child = parent.FirstChildElement(name);
  const char* text = child ? child->GetText() : nullptr;
  return text ? text : "";
}

// A default that is missing, or not a finite number, is 0.
float PercentAttribute(const TiXmlElement& element, const char* name) {
  double percent = 0;
  // Two failures end as 0: text that does not start with a number stops here, and a number such as
  // "inf" comes back from PercentToFraction as NaN and is caught below.
  if (!ReadLeadingNumber(element.Attribute(name), percent)) return 0;
  const float fraction = PercentToFraction(percent);
  return std::isnan(fraction) ? 0 : fraction;
}

void ReadDataFiles(const TiXmlElement& sliderElement, SliderDef& slider) {
  for (const TiXmlElement* e = sliderElement.FirstChildElement("datafile"); e;
       e = e->NextSiblingElement("datafile")) {
    const char* target = e->Attribute("target");
    const char* fileName = e->GetText();
    if (!target || !fileName) continue;
    const char* dataName = e->Attribute("name");
    // slider.name is the fallback, so the caller must set it before this runs.
    slider.dataFiles.push_back({fileName, target, dataName ? dataName : slider.name});
  }
}

void ReadRequirements(const TiXmlElement& sliderElement, SliderDef& slider) {
  for (const TiXmlElement* e = sliderElement.FirstChildElement("require"); e;
       e = e->NextSiblingElement("require")) {
    const char* required = e->Attribute("slidername");
    double percent = 0;
    if (!required || !ReadLeadingNumber(e->Attribute("value"), percent)) continue;
    // The percent is narrowed to float before the division, unlike the slider defaults, which
    // divide in double; the last bit of the result can differ between the two.
    slider.requirements.push_back({required, static_cast<float>(percent) / 100.0f});
  }
}

// Each slider element is let go once read, so that a set of many sliders is not held twice over,
// as elements and as definitions.
SliderSetDef ReadSliderSet(TiXmlElement& element) {
  SliderSetDef set;
  const char* name = element.Attribute("name");
  set.name = name ? name : "";
  set.setFolder = TextOfChild(element, "SetFolder");
  set.sourceFile = TextOfChild(element, "SourceFile");
  set.outputPath = TextOfChild(element, "OutputPath");
  set.outputFile = TextOfChild(element, "OutputFile");
  for (const TiXmlElement* e = element.FirstChildElement("BaseShapeName"); e;
       e = e->NextSiblingElement("BaseShapeName")) {
    const char* target = e->Attribute("target");
    const char* shape = e->GetText();
    if (target) set.baseShapes.emplace_back(target, shape ? shape : "");
  }
  for (TiXmlElement* e = element.FirstChildElement("Slider"); e;) {
    TiXmlElement* next = e->NextSiblingElement("Slider");
    if (const char* sliderName = e->Attribute("name")) {
      SliderDef slider;
      slider.name = sliderName;
      slider.invert = BeginsWithTrue(e->Attribute("invert"));
      slider.hidden = BeginsWithTrue(e->Attribute("hidden"));
      slider.big = PercentAttribute(*e, "big");
      slider.small = PercentAttribute(*e, "small");
      ReadDataFiles(*e, slider);
      ReadRequirements(*e, slider);
      set.sliders.push_back(std::move(slider));
    }
    element.RemoveChild(e);
    e = next;
  }
  return set;
}

}  // namespace

namespace {

// Hands each set file's named sets to `visit` in document order, then tells `fileDone`.
template <class Visit, class FileDone>
bool ForEachSliderSet(Visit visit, FileDone fileDone) {
  return ForEachXmlFile("SliderSets", [&](TiXmlDocument& document) {
    TiXmlElement* root = document.FirstChildElement("SliderSetInfo");
    if (!root) return true;
    for (TiXmlElement* e = root->FirstChildElement("SliderSet"); e; e = e->NextSiblingElement("SliderSet")) {
      if (const char* name = e->Attribute("name")) visit(std::string(name), *e);
    }
    fileDone();
    return true;
  });
}

}  // namespace

bool ScanSliderSetFiles(const std::string& wantedName, SliderSetScan& scan) {
  TiXmlElement* match = nullptr;
  return ForEachSliderSet(
      [&](const std::string& name, TiXmlElement& set) {
        scan.outfitNames.push_back(name);
        if (wantedName == name) match = &set;
      },
      [&] {
        if (match) scan.matches.push_back(ReadSliderSet(*match));
        match = nullptr;
      });
}

bool ScanAllSliderSetFiles(SliderSetLibrary& library) {
  std::map<std::string, TiXmlElement*> lastOfName;  // in the file being read
  return ForEachSliderSet(
      [&](const std::string& name, TiXmlElement& set) {
        library.outfitNames.push_back(name);
        lastOfName[name] = &set;
      },
      [&] {
        for (const auto& [name, set] : lastOfName) library.matches[name].push_back(ReadSliderSet(*set));
        lastOfName.clear();
      });
}

std::string SliderDataPath(const std::string& shapeDataPath, const std::string& setFolder,
                           const std::string& fileName) {
  // Separators are added unconditionally, so an empty set folder leaves two backslashes in a row.
  return shapeDataPath + "\\" + setFolder + "\\" + fileName;
}

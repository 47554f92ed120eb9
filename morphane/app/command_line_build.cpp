#include "morphane/app/command_line_build.h"

#include <string>
#include <vector>

#include "morphane/app/main_window.h"
#include "morphane/app/slider_app.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/window/window.h"

namespace {

// The terminal speaks UTF-8; names and paths from the data files may be in the program's code page.
std::string Shown(const std::string& text) { return platform::ToUtf8(text); }

// The name as the data files spell it: the command line gives UTF-8, the files may use the code page.
const std::string* FindName(const std::vector<std::string>& names, const std::string& wanted) {
  for (const std::string& name : names) {
    if (name == wanted) return &name;
  }
  for (const std::string& name : names) {
    if (Shown(name) == Shown(wanted)) return &name;
  }
  return nullptr;
}

// "A", "B" and "C", as the set's files spell them.
std::string ShapeList(const std::vector<std::string>& shapes) {
  std::string list;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (i > 0) list += i + 1 == shapes.size() ? " and " : ", ";
    list += "\"" + Shown(shapes[i]) + "\"";
  }
  return list;
}

int Build(const CommandLine& line, std::ostream& out, std::ostream& errors) {
  SliderApp& app = *theApp;
  const std::string* outfit = FindName(app.outfitNames, line.outfit);
  if (!outfit) {
    errors << "morphane: no slider set named \"" << Shown(line.outfit) << "\" in SliderSets\\*.xml\n";
    return 1;
  }
  const std::string outfitName = *outfit;
  if (outfitName != START_OUTFIT) app.ReloadOutfit(outfitName);
  if (!line.preset.empty()) {
    std::vector<std::string> presetNames;
    app.sliders.presets.GetNames(presetNames);
    const std::string* preset = FindName(presetNames, line.preset);
    if (!preset) {
      errors << "morphane: no preset named \"" << Shown(line.preset) << "\" for \"" << Shown(outfitName)
             << "\" in SliderPresets\\*.xml\n";
      return 1;
    }
    app.sliders.ApplyPreset(*preset);
  }

  BodyBuildReport report;
  const int result = app.BuildBodies(line.toCurrentFolder, report);
  if (result == BUILD_OK) {
    if (!report.missingShapes.empty()) {
      errors << "morphane: warning: the source mesh \"" << Shown(report.sourcePath) << "\" has no shape "
             << ShapeList(report.missingShapes) << "; the sliders of those shapes changed nothing\n";
    }
    for (const std::string& path : report.written) out << Shown(platform::ToPosixPath(path)) << "\n";
    return 0;
  }
  errors << "morphane: Failure to save bodies.\n";
  if (report.noShapeFound) {
    errors << "  the source mesh \"" << Shown(report.sourcePath) << "\" holds none of the set's shapes "
           << ShapeList(report.missingShapes) << "; nothing was written\n";
  } else if (result == BUILD_SOURCE_UNREADABLE) {
    errors << "  the source mesh \"" << Shown(report.sourcePath) << "\" cannot be read (missing or not a mesh)\n";
  } else if (report.outputRefused) {
    errors << "  the set's output \"" << Shown(report.failedPath)
           << "\" leaves the data folder (absolute, a drive letter or \"..\"); nothing was written\n";
  } else {
    errors << "  cannot write \"" << Shown(platform::ToPosixPath(report.failedPath))
           << "\" (does its folder exist, and may it be written?)\n";
    for (const std::string& path : report.written) errors << "  written before: " << Shown(platform::ToPosixPath(path)) << "\n";
  }
  return 1;
}

}  // namespace

int RunCommandLineBuild(const CommandLine& line, std::ostream& out, std::ostream& errors) {
  platform::HINSTANCE instance = platform::GetModuleHandle(nullptr);
  if (!StartMainWindow(instance, platform::SW_HIDE)) {
    errors << "morphane: the main window cannot be created\n";
    return 1;
  }
  const int result = Build(line, out, errors);
  platform::DestroyWindow(theApp->mainWindow);
  delete theApp;
  theApp = nullptr;
  return result;
}

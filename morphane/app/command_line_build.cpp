#include "morphane/app/command_line_build.h"

#include <algorithm>

#include "morphane/app/main_window.h"
#include "morphane/app/slider_app.h"
#include "platform/paths.h"
#include "platform/window/window.h"

namespace {

int Build(const CommandLine& line, std::ostream& out, std::ostream& errors) {
  SliderApp& app = *theApp;
  const auto& names = app.outfitNames;
  if (std::find(names.begin(), names.end(), line.outfit) == names.end()) {
    errors << "morphane: no slider set named \"" << line.outfit << "\" in SliderSets\\*.xml\n";
    return 1;
  }
  if (line.outfit != START_OUTFIT) app.ReloadOutfit(line.outfit);
  if (!line.preset.empty()) {
    if (!app.sliders.presets.presets.count(line.preset)) {
      errors << "morphane: no preset named \"" << line.preset << "\" for \"" << line.outfit
             << "\" in SliderPresets\\*.xml\n";
      return 1;
    }
    app.sliders.ApplyPreset(line.preset);
  }

  BodyBuildReport report;
  const int result = app.BuildBodies(line.toCurrentFolder, report);
  if (result == BUILD_OK) {
    for (const std::string& path : report.written) out << platform::ToPosixPath(path) << "\n";
    return 0;
  }
  errors << "morphane: Failure to save bodies.\n";
  if (result == BUILD_SOURCE_UNREADABLE) {
    errors << "  the source mesh \"" << report.sourcePath << "\" cannot be read (missing or not a mesh)\n";
  } else if (report.outputRefused) {
    errors << "  the set's output \"" << report.failedPath
           << "\" leaves the data folder (absolute, a drive letter or \"..\"); nothing was written\n";
  } else {
    errors << "  cannot write \"" << platform::ToPosixPath(report.failedPath)
           << "\" (does its folder exist?)\n";
    for (const std::string& path : report.written) errors << "  written before: " << platform::ToPosixPath(path) << "\n";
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

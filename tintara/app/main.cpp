// tintara: blends texture mods over the game's textures. Runs from its working folder, the current
// one or the one --working-folder names.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/standard_streams.h"
#include "platform/text.h"
#include "platform/window/backend.h"
#include "platform/window/wx/wx_backend.h"
#include "platform/working_folder.h"
#include "tintara/app/command_line.h"
#include "tintara/app/entry.h"
#include "tintara/app/working_folder_layout.h"

int main(int argc, char** argv) {
  platform::OpenMissingStandardStreams();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const platform::WorkingFolderOption folder = platform::TakeWorkingFolderOption(arguments);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::cout << TintaraHelp();
    return 0;
  }
  if (!folder.error.empty() || !arguments.empty()) {
    std::cerr << "tintara: "
              << (folder.error.empty() ? "unknown argument \"" + arguments[0] + "\"" : folder.error) << "\n"
              << TintaraHelp();
    return 2;
  }
  std::string folderError;
  if (folder.given && !platform::EnterWorkingFolder(folder.folder, TintaraWorkingFolderLayout(), folderError)) {
    std::cerr << "tintara: " << folderError << "\n";
    return 1;
  }
  platform::SetAnsiCodePage(platform::CP_WESTERN);
  platform::RegisterWxBackend();
  bool headless = platform::StartWindowSystem() == platform::BackendKind::Headless;
  platform::HINSTANCE instance = platform::GetModuleHandle(nullptr);
  int exitCode = 0;
  if (!StartTintara(instance, platform::SW_SHOWDEFAULT, exitCode)) return exitCode;
  if (headless) {
    std::fprintf(stderr,
                 "tintara: no display; the window runs unseen and ends at once. Without a display, set "
                 "<AutoHeadFix>true</AutoHeadFix> in Config.xml for the automatic neck seam fix.\n");
  }
  return RunMessageLoop();
}

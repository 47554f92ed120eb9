#include <iostream>
#include <string>
#include <vector>

#include "morphane/app/command_line.h"
#include "morphane/app/command_line_build.h"
#include "morphane/app/command_line_list.h"
#include "morphane/app/main_window.h"
#include "morphane/app/working_folder_layout.h"
#include "morphane/preview/gl/gl_renderer.h"
#include "platform/standard_streams.h"
#include "platform/text.h"
#include "platform/window/backend.h"
#include "platform/window/window.h"
#include "platform/window/wx/wx_backend.h"
#include "platform/working_folder.h"

int main(int argc, char** argv) {
  platform::OpenMissingStandardStreams();
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const platform::WorkingFolderOption folder = platform::TakeWorkingFolderOption(arguments);
  if (!folder.error.empty()) {
    std::cerr << "morphane: " << folder.error << "\n" << CommandLineHelp();
    return 2;
  }
  std::string folderError;
  if (folder.given && !platform::EnterWorkingFolder(folder.folder, MorphaneWorkingFolderLayout(), folderError)) {
    std::cerr << "morphane: " << folderError << "\n";
    return 1;
  }
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.mode) {
    case CommandLine::Mode::Help:
      std::cout << CommandLineHelp();
      return 0;
    case CommandLine::Mode::Invalid:
      std::cerr << "morphane: " << line.error << "\n" << CommandLineHelp();
      return 2;
    case CommandLine::Mode::Build:
      return RunCommandLineBuild(line, std::cout, std::cerr);
    case CommandLine::Mode::List:
    case CommandLine::Mode::ListPresets:
      return RunCommandLineList(line, std::cout, std::cerr);
    case CommandLine::Mode::Window:
      break;
  }
  platform::RegisterWxBackend();
  InstallGLPreviewDrawing();
  if (platform::StartWindowSystem() == platform::BackendKind::Headless) {
    std::cerr << "morphane: no display; the window runs unseen and ends at once. "
                 "Without a display use: morphane --build OUTFIT (see --help)\n";
  }
  return WinMain(platform::GetModuleHandle(nullptr), nullptr, argv[0], platform::SW_SHOWDEFAULT);
}

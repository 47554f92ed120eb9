#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "morphane/app/command_line.h"
#include "morphane/app/command_line_build.h"
#include "morphane/app/command_line_list.h"
#include "morphane/app/working_folder_layout.h"
#include "platform/helper_programs.h"
#include "platform/standard_streams.h"
#include "platform/text.h"
#include "platform/working_folder.h"

namespace {

constexpr const char* WINDOW_PROGRAM = "morphane-window";

// A build run ends soon: the memory one outfit's meshes and buffers freed is kept for the next
// instead of being handed back to the system and faulted in again, page by page.
void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

}  // namespace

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
      KeepFreedMemory();
      return RunCommandLineBuild(line, std::cout, std::cerr);
    case CommandLine::Mode::List:
    case CommandLine::Mode::ListPresets:
      return RunCommandLineList(line, std::cout, std::cerr);
    case CommandLine::Mode::Window:
      break;
  }
  // The window takes the place of this process, so a command line never loads the display toolkit.
  const std::string window = platform::FindHelperProgram(WINDOW_PROGRAM, "morphane");
  if (!window.empty()) {
    char* windowArguments[] = {argv[0], nullptr};
    execv(window.c_str(), windowArguments);
  }
  std::cerr << "morphane: cannot start the window program " << WINDOW_PROGRAM
            << " (looked beside morphane and in ../libexec/morphane/): " << std::strerror(window.empty() ? ENOENT : errno)
            << "\n";
  return 1;
}

#include "platform/working_folder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/folders.h"

namespace platform {

WorkingFolderOption TakeWorkingFolderOption(std::vector<std::string>& arguments) {
  WorkingFolderOption option;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::string joined = "--working-folder=";
    if (argument.compare(0, joined.size(), joined) == 0) {
      option.given = true;
      option.folder = argument.substr(joined.size());
    } else if (argument == "--working-folder" || argument == "-C") {
      if (i + 1 >= arguments.size()) {
        option.error = argument + " needs a folder";
        break;
      }
      option.given = true;
      option.folder = arguments[++i];
    } else {
      rest.push_back(argument);
      continue;
    }
    if (option.folder.empty()) {
      option.error = argument + " needs a folder";
      break;
    }
  }
  arguments = std::move(rest);
  return option;
}

bool EnterWorkingFolder(const std::string& folder, const WorkingFolderLayout& layout,
                        std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    error = "cannot create or open the working folder \"" + folder + "\"";
    return false;
  }
  const bool fresh = fs::is_empty(folder, ec) && !ec;
  if (chdir(folder.c_str()) != 0) {
    error = "cannot enter the working folder \"" + folder + "\"";
    return false;
  }
  if (!fresh) return true;
  for (const auto& sub : layout.folders) {
    if (!CreateFolderTree(sub)) {
      error = "cannot create \"" + sub + "\" in the working folder \"" + folder + "\"";
      return false;
    }
  }
  if (!layout.configText.empty() && !SaveFileSafely("Config.xml", layout.configText.data(), layout.configText.size())) {
    error = "cannot write Config.xml in the working folder \"" + folder + "\"";
    return false;
  }
  return true;
}

}  // namespace platform

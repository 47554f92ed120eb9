#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/paths.h"

namespace platform {

std::string GetCurrentFolder() {
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) return {};
  std::string folder = buffer;
  return folder.size() > MAX_CURRENT_FOLDER ? std::string() : folder;
}

bool SetCurrentFolder(const std::string& path) { return chdir(ToPosixPath(path).c_str()) == 0; }

bool CreateFolderTree(const std::string& path) {
  std::string posix;
  if (!ResolvePath(path, posix)) return false;
  // ResolvePath already reuses existing folders whatever their case; create the rest in turn.
  for (std::size_t i = 1; i <= posix.size(); ++i) {
    if (i == posix.size() || posix[i] == '/') {
      std::string folder = posix.substr(0, i);
      if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  return stat(posix.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform

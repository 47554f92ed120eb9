#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/paths.h"
#include "platform/text.h"

namespace platform {

namespace {
// The working folder's POSIX path as the file system holds it; empty when longer than 1024 bytes.
std::string CurrentFolderOnDisk() {
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) return {};
  const std::string folder = buffer;
  return folder.size() > MAX_CURRENT_FOLDER ? std::string() : folder;
}
}  // namespace

std::string GetCurrentFolder() { return FileNameToUtf8(CurrentFolderOnDisk()); }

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

bool RevisitsAnAncestor(const std::string& folder) {
  std::string posix;
  struct stat self {};
  if (!ResolvePath(folder, posix) || stat(posix.c_str(), &self) != 0) return false;
  if (posix == ".") return false;
  // From the root: a link to a folder above the current one (or to "/") leads back into it too.
  // A current folder too long to ask for leaves the walk to the relative path's own folders.
  if (posix[0] != '/') {
    const std::string current = CurrentFolderOnDisk();
    if (!current.empty()) posix = current + "/" + posix;
  }
  if (posix == "/") return false;
  // Lexical parents, not resolved ones: a link to an ancestor is found whatever links lie between.
  std::vector<std::string> ancestors;
  for (auto slash = posix.rfind('/'); slash != std::string::npos && slash > 0; slash = posix.rfind('/', slash - 1))
    ancestors.push_back(posix.substr(0, slash));
  ancestors.push_back(posix[0] == '/' ? "/" : ".");
  for (const auto& ancestor : ancestors) {
    struct stat parent {};
    if (stat(ancestor.c_str(), &parent) == 0 && parent.st_dev == self.st_dev && parent.st_ino == self.st_ino)
      return true;
  }
  return false;
}

}  // namespace platform

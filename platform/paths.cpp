#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/find_files.h"
#include "platform/text.h"
#include "platform/wine_prefix.h"

namespace platform {

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDriveLetter(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::vector<std::string> Components(const std::string& path, std::size_t from) {
  std::vector<std::string> parts;
  std::string current;
  for (std::size_t i = from; i < path.size(); ++i) {
    if (IsSeparator(path[i])) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += path[i];
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The POSIX folder a drive letter stands for in the game's prefix.
bool DriveRoot(char letter, std::string& root) {
  letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  std::string prefix = FindWinePrefix();
  if (!prefix.empty()) {
    std::string device = prefix + "/dosdevices/" + letter + ":";
    char resolved[PATH_MAX];
    if (realpath(device.c_str(), resolved)) {
      root = resolved;
      return true;
    }
    if (letter == 'c' && Exists(prefix + "/drive_c")) {
      root = prefix + "/drive_c";
      return true;
    }
  }
  if (letter == 'z') {  // Wine maps z: to the file system's root by default
    root = "/";
    return true;
  }
  return false;
}

// The name on disk stands for the wanted one when it equals it ignoring letter case, read as the
// folder listing reads it or, for a name in the code page's bytes that happen to be valid UTF-8
// too, read in the code page.
bool StandsFor(const std::string& onDisk, const std::string& wanted, const std::u16string& wantedUpper) {
  if (IsAscii(onDisk) && IsAscii(wanted)) return strcasecmp(onDisk.c_str(), wanted.c_str()) == 0;
  return UpperCaseUnits(FileNameToUtf8(onDisk)) == wantedUpper ||
         (!IsAscii(onDisk) && UpperCaseUnits(CodePageToUtf8(onDisk)) == wantedUpper);
}

// The entry of `folder` that stands for `name` (the first in listing order when several do), or ""
// when none does.
std::string FindOnDisk(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  const std::u16string upper = UpperCaseUnits(name);
  std::string match;
  while (dirent* entry = readdir(dir)) {
    const std::string onDisk = entry->d_name;
    if (StandsFor(onDisk, name, upper) &&
        (match.empty() || ListsBefore(FileNameToUtf8(onDisk), FileNameToUtf8(match))))
      match = onDisk;
  }
  closedir(dir);
  return match;
}

void Append(std::string& base, const std::string& name) {
  if (!base.empty() && base.back() != '/') base += '/';
  base += name;
}
}  // namespace

bool ResolvePath(const std::string& path, std::string& posixPath) {
  // The system opens no longer path; refused here at once, a hostile name of millions of
  // components costs nothing.
  if (path.size() >= PATH_MAX) return false;
  std::string base;
  std::size_t start = 0;
  if (HasDriveLetter(path)) {
    if (!DriveRoot(path[0], base)) return false;
    start = 2;
  } else if (!path.empty() && IsSeparator(path[0])) {
    base = "/";
  }

  // The path is text (UTF-8); a missing name is looked for among the folder's entries, which may
  // spell it in another case or in the code page's bytes. New names are made in UTF-8.
  // Once a component is missing, nothing below it can exist: stop looking. The path grows in
  // place, each name appended once.
  bool existing = true;
  for (const std::string& part : Components(path, start)) {
    if (part == ".") continue;
    const std::size_t parentLength = base.size();
    Append(base, part);
    if (existing && part != ".." && !Exists(base.empty() ? "." : base)) {
      base.resize(parentLength);
      const std::string match = FindOnDisk(base, part);
      existing = !match.empty();
      Append(base, existing ? match : part);
    }
    if (base.size() >= PATH_MAX) return false;
  }
  if (base.empty()) base = ".";
  posixPath = base;
  return true;
}

std::string ToPosixPath(const std::string& windowsPath) {
  std::string posix;
  return ResolvePath(windowsPath, posix) ? posix : windowsPath;
}

bool StartsWithSeparator(const std::string& path) { return !path.empty() && IsSeparator(path[0]); }

bool EscapesRoot(const std::string& relative) {
  if (HasDriveLetter(relative)) return true;
  for (const auto& part : Components(relative, 0)) {
    if (part == "..") return true;
  }
  return false;
}

}  // namespace platform

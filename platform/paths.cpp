#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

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

// The entry of `folder` whose name equals `name` ignoring letter case, or "" when none does.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string match;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      match = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return match;
}

void Append(std::string& base, const std::string& name) {
  if (!base.empty() && base.back() != '/') base += '/';
  base += name;
}
}  // namespace

bool ResolvePath(const std::string& windowsPath, std::string& posixPath) {
  // The system opens no longer path; refused here at once, a hostile name of millions of
  // components costs nothing.
  if (windowsPath.size() >= PATH_MAX) return false;
  std::string path = ToUtf8(windowsPath);
  std::string base;
  std::size_t start = 0;
  if (HasDriveLetter(path)) {
    if (!DriveRoot(path[0], base)) return false;
    start = 2;
  } else if (!path.empty() && IsSeparator(path[0])) {
    base = "/";
  }

  // Each name is decoded on its own, so that a path joined from UTF-8 names and code-page ones
  // keeps both. A name on disk may also carry the code page's bytes themselves (archives made on
  // Windows unpack so), as the folder listing handed them out: those are tried when the decoded
  // name is missing. A double-byte character whose second byte is a backslash splits the
  // undecoded path elsewhere; such a path is taken decoded whole.
  std::vector<std::string> parts = Components(path, start);
  std::vector<std::string> raw;
  if (path != windowsPath) raw = Components(windowsPath, start);
  if (raw.size() != parts.size()) raw.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) parts[i] = ToUtf8(raw[i]);

  // Once a component is missing, nothing below it can exist: stop looking. The path grows in
  // place, each name appended once.
  bool existing = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == ".") continue;
    const std::size_t parentLength = base.size();
    Append(base, part);
    if (existing && part != ".." && !Exists(base.empty() ? "." : base)) {
      base.resize(parentLength);
      std::string match = FindIgnoringCase(base, part);
      if (match.empty() && !raw.empty() && raw[i] != part) match = FindIgnoringCase(base, raw[i]);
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

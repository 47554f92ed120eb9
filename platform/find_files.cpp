#include "platform/find_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>

#include "platform/paths.h"
#include "platform/text.h"

namespace platform {

namespace {
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool Match(const char* name, const char* pattern) {
  // Iterative glob with one backtrack point: linear in practice, no recursion on hostile patterns.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || (*pattern && Fold(*pattern) == Fold(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}
}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
  if (Match(name.c_str(), pattern.c_str())) return true;
  // Windows lets "x.*" match a name without any dot, so "*.*" lists everything.
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos)
    return Match(name.c_str(), pattern.substr(0, pattern.size() - 2).c_str());
  return false;
}

bool ListsBefore(const std::string& a, const std::string& b) {
  const std::u16string upperA = UpperCaseUnits(a);
  const std::u16string upperB = UpperCaseUnits(b);
  if (upperA != upperB) return upperA < upperB;
  return a < b;
}

void FileSearch::Close() {
  entries.clear();
  next = 0;
  readFailed = false;
}

FindStatus FileSearch::First(const std::string& pattern, FoundFile& entry) {
  Close();
  auto slash = pattern.find_last_of("\\/");
  std::string folderPart = slash == std::string::npos ? std::string(".") : pattern.substr(0, slash + 1);
  const std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  std::string folder;
  if (!ResolvePath(folderPart, folder)) return FindStatus::Failed;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return FindStatus::Failed;
  for (;;) {
    errno = 0;
    dirent* found = readdir(dir);
    if (!found) {
      readFailed = errno != 0;
      break;
    }
    FoundFile file;
    file.name = FileNameToUtf8(found->d_name);
    if (!MatchesWildcard(file.name, mask)) continue;
    if (found->d_type == DT_DIR) {
      file.isFolder = true;
    } else if (found->d_type == DT_UNKNOWN || found->d_type == DT_LNK) {
      struct stat st {};
      file.isFolder = stat((folder + "/" + found->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back(std::move(file));
  }
  closedir(dir);
  const auto dots = [](const FoundFile& f) { return f.name == "." ? 0 : f.name == ".." ? 1 : 2; };
  std::sort(entries.begin(), entries.end(), [&](const FoundFile& x, const FoundFile& y) {
    if (dots(x) != dots(y)) return dots(x) < dots(y);
    return dots(x) == 2 && ListsBefore(x.name, y.name);
  });
  return Next(entry);
}

FindStatus FileSearch::Next(FoundFile& entry) {
  if (next >= entries.size()) return readFailed ? FindStatus::Failed : FindStatus::End;
  entry = entries[next++];
  return FindStatus::Found;
}

}  // namespace platform

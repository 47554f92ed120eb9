#include "platform/find_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <tuple>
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
      // Lets the last star take one more character and retries. For "a.b.xml" against "*.xml" the
      // first '.' matches, 'x' fails on 'b', and the star grows until it covers "a.b".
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
  // "." and ".." first, then as ListsBefore orders them; each name upper-cased once, so that a
  // folder of thousands of textures is not converted again for every comparison.
  using SortKey = std::tuple<int, std::u16string, std::string>;
  std::vector<std::pair<SortKey, FoundFile>> found;
  for (;;) {
    errno = 0;
    dirent* read = readdir(dir);
    if (!read) {
      readFailed = errno != 0;
      break;
    }
    FoundFile file;
    file.name = FileNameToUtf8(read->d_name);
    if (!MatchesWildcard(file.name, mask)) continue;
    if (read->d_type == DT_DIR) {
      file.isFolder = true;
    } else if (read->d_type == DT_UNKNOWN || read->d_type == DT_LNK) {
      struct stat st {};
      file.isFolder = stat((folder + "/" + read->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    const int rank = file.name == "." ? 0 : file.name == ".." ? 1 : 2;
    SortKey key{rank, rank == 2 ? UpperCaseUnits(file.name) : std::u16string(), file.name};
    found.emplace_back(std::move(key), std::move(file));
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  entries.reserve(found.size());
  for (auto& [key, file] : found) entries.push_back(std::move(file));
  return Next(entry);
}

FindStatus FileSearch::Next(FoundFile& entry) {
  if (next >= entries.size()) return readFailed ? FindStatus::Failed : FindStatus::End;
  entry = entries[next++];
  return FindStatus::Found;
}

}  // namespace platform

/*
 * Lists a folder's entries that match a Windows wildcard, one per call. First splits the pattern
 * at its last separator, resolves the folder part to a POSIX path, opens it and hands over to
 * Next, which reads on until a name fits the mask. The open directory, its path and the mask stay
 * in the object between calls, so Next fails until a First has opened a folder.
 */
#include "platform/find_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>

#include "platform/paths.h"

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

FileSearch::~FileSearch() { Close(); }

void FileSearch::Close() {
  if (dir) closedir(static_cast<DIR*>(dir));
  dir = nullptr;
}

FindStatus FileSearch::First(const std::string& pattern, FoundFile& entry) {
  Close();
  auto slash = pattern.find_last_of("\\/");
  // The separator stays in the folder part, so "\*.xml" searches the root and not the current
  // folder.
  std::string folderPart = slash == std::string::npos ? std::string(".") : pattern.substr(0, slash + 1);
  mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (!ResolvePath(folderPart, folder)) return FindStatus::Failed;
  dir = opendir(folder.c_str());
  if (!dir) return FindStatus::Failed;
  return Next(entry);
}

FindStatus FileSearch::Next(FoundFile& entry) {
  if (!dir) return FindStatus::Failed;
  for (;;) {
    // readdir returns null both at the end and on an error; only a cleared errno tells them apart.
    errno = 0;
    dirent* found = readdir(static_cast<DIR*>(dir));
    if (!found) return errno == 0 ? FindStatus::End : FindStatus::Failed;
    if (!MatchesWildcard(found->d_name, mask)) continue;
    entry.name = found->d_name;
    if (found->d_type == DT_DIR) {
      entry.isFolder = true;
    } else if (found->d_type == DT_UNKNOWN || found->d_type == DT_LNK) {
      // stat follows links, so a link to a folder counts as a folder and a dangling link does not.
      struct stat st {};
      entry.isFolder = stat((folder + "/" + entry.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    } else {
      entry.isFolder = false;
    }
    return FindStatus::Found;
  }
}

}  // namespace platform

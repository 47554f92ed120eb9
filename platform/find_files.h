#pragma once
// Folder listing by wildcard ("SliderSets\*.xml", "folder\*.*"): entries in the file system's own
// order, "." and ".." included where the pattern matches them, as a Windows search returns them.
#include <string>
#include <vector>

namespace platform {

struct FoundFile {
  std::string name;  // as the file system holds it
  bool isFolder = false;
};

enum class FindStatus { Found, End, Failed };

class FileSearch {
 public:
  FileSearch() = default;
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;
  ~FileSearch();

  // Starts a search; End when the folder exists but nothing matches, Failed when it cannot be read.
  FindStatus First(const std::string& pattern, FoundFile& entry);
  FindStatus Next(FoundFile& entry);
  void Close();

 private:
  void* dir = nullptr;
  std::string folder;
  std::string mask;
};

// Case-insensitive Windows wildcard match ("*", "?", "*.*" also matches names without a dot).
bool MatchesWildcard(const std::string& name, const std::string& pattern);

}  // namespace platform

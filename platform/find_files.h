#pragma once
// Folder listing by wildcard ("SliderSets\*.xml", "folder\*.*"), as a Windows search on NTFS
// returns it: "." and ".." first where the pattern matches them, then the names sorted (see
// ListsBefore), whatever order the Linux file system keeps them in.
#include <string>
#include <vector>

namespace platform {

struct FoundFile {
  std::string name;  // as text (FileNameToUtf8); paths made with it find the entry again
  bool isFolder = false;
};

enum class FindStatus { Found, End, Failed };

class FileSearch {
 public:
  // Starts a search; End when the folder exists but nothing matches, Failed when it cannot be read.
  // The folder is read whole here: a listing that fails part-way hands out what it read, then Failed.
  FindStatus First(const std::string& pattern, FoundFile& entry);
  FindStatus Next(FoundFile& entry);
  void Close();

 private:
  std::vector<FoundFile> entries;
  std::size_t next = 0;
  bool readFailed = false;
};

// Case-insensitive Windows wildcard match ("*", "?", "*.*" also matches names without a dot).
bool MatchesWildcard(const std::string& name, const std::string& pattern);

// NTFS keeps a folder's names in the order of its case table: both names (UTF-8) as UTF-16 code units,
// each upper-cased (UpperCaseUnits), compared unit by unit as unsigned numbers, a name that is the
// start of the other first. Names equal there (only Linux lets "a.xml" and "A.xml" sit side by
// side) are ordered by their bytes, so the order is total.
bool ListsBefore(const std::string& a, const std::string& b);

}  // namespace platform

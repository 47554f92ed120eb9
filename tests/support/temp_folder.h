#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // POSIX path without a trailing separator.
  const std::string& path() const { return root; }
  // root + "/" + relative, with parent folders created for Write*.
  std::string At(const std::string& relative) const;
  void WriteText(const std::string& relative, const std::string& text) const;
  void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
  std::string ReadText(const std::string& relative) const;
  std::vector<std::uint8_t> ReadBytes(const std::string& relative) const;
  void MakeFolder(const std::string& relative) const;

 private:
  std::string root;
};

// Runs the test body inside a folder and goes back to the previous working folder afterwards.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& path);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::string previous;
};

}  // namespace test_support

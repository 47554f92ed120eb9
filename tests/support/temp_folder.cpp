/*
 * Gives tests a scratch folder and a temporary change of working folder, both undone by
 * destructors. The text helpers go through the byte helpers, so line endings stay as given. Setup
 * and writing throw on failure, while the destructors collect errors in a code and carry on.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_support {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vqtest-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable so they can go.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // An entry gets its permissions before increment descends into it; otherwise a locked folder
    // could not be listed.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(root, ec);
}

std::string TempFolder::At(const std::string& relative) const { return root + "/" + relative; }

void TempFolder::MakeFolder(const std::string& relative) const { fs::create_directories(At(relative)); }

void TempFolder::WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
  fs::path p = At(relative);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

void TempFolder::WriteText(const std::string& relative, const std::string& text) const {
  WriteBytes(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> TempFolder::ReadBytes(const std::string& relative) const {
  // A file that cannot be opened yields an empty vector, the same as an empty file.
  std::ifstream in(At(relative), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string TempFolder::ReadText(const std::string& relative) const {
  auto bytes = ReadBytes(relative);
  return std::string(bytes.begin(), bytes.end());
}

// The old folder is saved in the initializer, before the body changes it.
WorkingFolder::WorkingFolder(const std::string& path) : previous(fs::current_path().string()) {
  fs::current_path(path);
}

WorkingFolder::~WorkingFolder() {
  std::error_code ec;
  fs::current_path(previous, ec);
}

}  // namespace test_support

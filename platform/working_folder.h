#pragma once
// The working folder a program runs from. A start from a desktop menu has no meaningful current
// folder, so both programs take it from "--working-folder DIR" (or "-C DIR"), and a folder that is
// missing or empty is laid out for first use.
#include <string>
#include <vector>

namespace platform {

// What a fresh working folder holds: its data folders and a commented Config.xml.
struct WorkingFolderLayout {
  std::vector<std::string> folders;
  std::string configText;
};

struct WorkingFolderOption {
  bool given = false;
  std::string folder;  // a POSIX path as typed
  std::string error;   // not empty: the option is malformed, naming it
};

// Takes every "--working-folder DIR", "--working-folder=DIR" and "-C DIR" out of `arguments`; the
// last one given counts.
WorkingFolderOption TakeWorkingFolderOption(std::vector<std::string>& arguments);

// Creates `folder` when it is missing, lays out `layout` in it when it holds nothing yet, and makes
// it the current folder. False with `error` naming the folder when any step fails.
bool EnterWorkingFolder(const std::string& folder, const WorkingFolderLayout& layout,
                        std::string& error);

}  // namespace platform

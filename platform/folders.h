#pragma once
#include <string>

namespace platform {

constexpr std::size_t MAX_CURRENT_FOLDER = 1024;

// The working folder as a path the other services accept (as text: FileNameToUtf8); empty when
// longer than 1024 characters.
std::string GetCurrentFolder();
bool SetCurrentFolder(const std::string& path);

// Creates the folder with every missing parent; true when it exists afterwards.
bool CreateFolderTree(const std::string& path);

// True when the folder is one of the folders its own path passes through (a link back up the
// tree), so that walking into it would never end.
bool RevisitsAnAncestor(const std::string& folder);

}  // namespace platform

#pragma once
// Programs hand Windows-style paths ("\" or "/" separators, ".\", drive letters) to the platform;
// these turn them into POSIX paths at the file-system boundary.
#include <string>

namespace platform {

// The POSIX path for a Windows-style path in UTF-8. Each component that does not exist as given
// is matched ignoring letter case, and against names on disk in the code page's bytes;
// components that do not exist at all are kept as given. Drive
// letters resolve through the Wine prefix's dosdevices. Returns false only for a drive letter that
// no prefix maps.
bool ResolvePath(const std::string& windowsPath, std::string& posixPath);

// ResolvePath, or the input unchanged where it cannot be resolved (the open then fails).
std::string ToPosixPath(const std::string& windowsPath);

// True when the path has a drive letter or a ".." component: checked on every part of a
// destination that comes from a data file, before it is joined below its root. A leading "\" or
// "/" does not leave the root it is joined to (the doubled separator is harmless there); where
// there is no root, StartsWithSeparator tells the caller that the path would start at the top.
bool EscapesRoot(const std::string& relative);
bool StartsWithSeparator(const std::string& path);

}  // namespace platform

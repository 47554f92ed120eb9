#pragma once
// TinyXML reads files by POSIX name; data files name them Windows-style.
#include <tinyxml.h>

#include <string>

namespace platform {

// Loads and parses a document by a Windows-style path; false when it cannot be opened or parsed.
bool LoadXmlDocument(const std::string& path, TiXmlDocument& document);

}  // namespace platform

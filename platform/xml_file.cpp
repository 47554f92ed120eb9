#include "platform/xml_file.h"

#include <cstdio>

#include "platform/files.h"

namespace platform {

bool LoadXmlDocument(const std::string& path, TiXmlDocument& document) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return false;
  const bool loaded = document.LoadFile(file);
  std::fclose(file);
  return loaded;
}

}  // namespace platform

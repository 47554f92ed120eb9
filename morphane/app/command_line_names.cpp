#include "morphane/app/command_line_names.h"

#include "platform/text.h"

std::string Shown(const std::string& text) { return platform::ToUtf8(text); }

const std::string* FindName(const std::vector<std::string>& names, const std::string& wanted) {
  for (const std::string& name : names) {
    if (name == wanted) return &name;
  }
  for (const std::string& name : names) {
    if (Shown(name) == Shown(wanted)) return &name;
  }
  return nullptr;
}

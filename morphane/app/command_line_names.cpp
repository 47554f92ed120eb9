#include "morphane/app/command_line_names.h"

const std::string* FindName(const std::vector<std::string>& names, const std::string& wanted) {
  for (const std::string& name : names) {
    if (name == wanted) return &name;
  }
  return nullptr;
}

#include "platform/helper_programs.h"

#include <unistd.h>

#include <climits>

namespace platform {

std::vector<std::string> HelperProgramPlaces(const std::string& helper, const std::string& package) {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return {};
  std::string folder(self, static_cast<std::size_t>(length));
  folder.erase(folder.find_last_of('/') + 1);
  return {folder + helper, folder + "../libexec/" + package + "/" + helper};
}

std::string FindHelperProgram(const std::string& helper, const std::string& package) {
  for (const std::string& place : HelperProgramPlaces(helper, package)) {
    if (access(place.c_str(), X_OK) == 0) return place;
  }
  return {};
}

}  // namespace platform

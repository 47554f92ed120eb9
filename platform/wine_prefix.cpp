#include "platform/wine_prefix.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace platform {

namespace {
constexpr const char* GAME_APP_ID = "72850";

std::string& Override() {
  static std::string prefix;
  return prefix;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Library folders named in Steam's libraryfolders.vdf: lines of the form "path"  "/some/folder".
std::vector<std::string> SteamLibraries(const std::string& steamRoot) {
  std::vector<std::string> libraries{steamRoot};
  std::ifstream vdf(steamRoot + "/steamapps/libraryfolders.vdf");
  std::string line;
  while (std::getline(vdf, line)) {
    auto key = line.find("\"path\"");
    if (key == std::string::npos) continue;
    auto open = line.find('"', key + 6);
    auto close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) continue;
    std::string path;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && i + 1 < close) ++i;  // vdf escapes backslashes
      path += line[i];
    }
    libraries.push_back(path);
  }
  return libraries;
}

std::string SteamGamePrefix(const std::string& home) {
  const std::string roots[] = {home + "/.steam/steam", home + "/.local/share/Steam",
                               home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam",
                               home + "/.steam/root"};
  for (const auto& root : roots) {
    if (!IsFolder(root)) continue;
    for (const auto& library : SteamLibraries(root)) {
      std::string prefix = library + "/steamapps/compatdata/" + GAME_APP_ID + "/pfx";
      if (IsFolder(prefix)) return prefix;
    }
  }
  return {};
}
}  // namespace

void OverrideWinePrefix(const std::string& prefix) { Override() = prefix; }

std::string FindWinePrefix() {
  if (!Override().empty()) return IsFolder(Override()) ? Override() : std::string();
  if (const char* named = std::getenv("WINEPREFIX"); named && *named && IsFolder(named)) return named;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  if (std::string steam = SteamGamePrefix(home); !steam.empty()) return steam;
  std::string wine = std::string(home) + "/.wine";
  return IsFolder(wine) ? wine : std::string();
}

}  // namespace platform

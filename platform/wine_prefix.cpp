#include "platform/wine_prefix.h"

#include "platform/game_install.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

namespace platform {

namespace {
// The 2011 edition's Steam app first, so an install of both finds the edition the Parts describe.
const char* const GAME_APP_IDS[] = {"72850", "489830"};

// A function-local static is built on first use, so the order in which other statics start up
// doesn't matter.
std::string& Override() {
  static std::string prefix;
  return prefix;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The key and value pairs of a vdf text, escapes undone, each with its nesting depth; a brace
// after a key makes that key a section instead.
struct VdfEntry {
  std::string key, value;
  int depth = 0;
};

// Only one key is remembered: the first quoted string becomes the key and the second completes the
// pair. For "libraryfolders" { "1" "/games" } the brace drops the first key and raises the depth,
// which leaves one entry: "1", "/games", depth 1.
std::vector<VdfEntry> ReadVdf(std::istream& in) {
  std::vector<VdfEntry> entries;
  std::string key;
  bool haveKey = false;
  int depth = 0;
  char c;
  while (in.get(c)) {
    if (c == '{' || c == '}') {
      depth += c == '{' ? 1 : -1;
      haveKey = false;
      continue;
    }
    if (c == '/' && in.peek() == '/') {
      std::string comment;
      std::getline(in, comment);
      continue;
    }
    if (c != '"') continue;
    std::string text;
    while (in.get(c) && c != '"') {
      if (c == '\\' && !in.get(c)) break;  // vdf escapes quotes and backslashes
      text += c;
    }
    if (!haveKey) {
      key = text;
      haveKey = true;
    } else {
      entries.push_back({key, text, depth});
      haveKey = false;
    }
  }
  return entries;
}

// Library folders named in Steam's libraryfolders.vdf: each library's "path", or, in the older
// form, the numbered values of the top section ("1" "/some/folder").
std::vector<std::string> SteamLibraries(const std::string& steamRoot) {
  // The installation folder is a library too, and stays the only one searched when the file can't
  // be opened.
  std::vector<std::string> libraries{steamRoot};
  std::ifstream vdf(steamRoot + "/steamapps/libraryfolders.vdf");
  for (const VdfEntry& entry : ReadVdf(vdf)) {
    // The depth test keeps out numeric keys of deeper sections, whose values aren't paths.
    const bool numbered = !entry.key.empty() && entry.key.find_first_not_of("0123456789") == std::string::npos;
    if (strcasecmp(entry.key.c_str(), "path") == 0 || (numbered && entry.depth == 1)) libraries.push_back(entry.value);
  }
  return libraries;
}

// The game's compatdata prefixes of every edition, in the order of GAME_APP_IDS.
void AddSteamGamePrefixes(const std::string& home, std::vector<std::string>& prefixes) {
  const std::string roots[] = {home + "/.steam/steam", home + "/.local/share/Steam",
                               home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam",
                               home + "/.steam/root"};
  for (const char* app : GAME_APP_IDS) {
    bool found = false;
    for (const auto& root : roots) {
      if (found || !IsFolder(root)) continue;
      for (const auto& library : SteamLibraries(root)) {
        const std::string prefix = library + "/steamapps/compatdata/" + app + "/pfx";
        if (IsFolder(prefix)) {
          prefixes.push_back(prefix);
          found = true;
          break;
        }
      }
    }
  }
}
}  // namespace

void OverrideWinePrefix(const std::string& prefix) { Override() = prefix; }

std::vector<std::string> CandidateWinePrefixes() {
  if (!Override().empty()) return IsFolder(Override()) ? std::vector<std::string>{Override()} : std::vector<std::string>{};
  if (const char* named = std::getenv("WINEPREFIX"); named && *named && IsFolder(named)) return {named};
  std::vector<std::string> prefixes;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return prefixes;
  AddSteamGamePrefixes(home, prefixes);
  const std::string wine = std::string(home) + "/.wine";
  if (IsFolder(wine)) prefixes.push_back(wine);
  return prefixes;
}

std::string FindWinePrefix() {
  const std::vector<std::string> prefixes = CandidateWinePrefixes();
  // One candidate needs no registry read: it is the prefix whatever it holds.
  if (prefixes.size() > 1) {
    GameInstall install;
    if (FindGameInstall(install)) return install.prefix;
  }
  return prefixes.empty() ? std::string() : prefixes.front();
}

}  // namespace platform

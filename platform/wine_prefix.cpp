/*
 * Tries each place in turn and returns the first prefix that exists on disk; nothing but the
 * override is remembered, so a later call sees folders made since. The override is settled first
 * and ends the search even when it fails, while the other sources fall through to the next. The
 * Steam step reads the library list of each installation folder and probes the game's folder in
 * each library.
 */
#include "platform/wine_prefix.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

namespace platform {

namespace {
constexpr const char* GAME_APP_ID = "72850";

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
  // An override that isn't a folder gives an empty result, not a search.
  if (!Override().empty()) return IsFolder(Override()) ? Override() : std::string();
  if (const char* named = std::getenv("WINEPREFIX"); named && *named && IsFolder(named)) return named;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  if (std::string steam = SteamGamePrefix(home); !steam.empty()) return steam;
  std::string wine = std::string(home) + "/.wine";
  return IsFolder(wine) ? wine : std::string();
}

}  // namespace platform

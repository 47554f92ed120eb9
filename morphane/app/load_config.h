#pragma once
#include <map>
#include <string>

// The registry key and value the game's installer writes.
inline constexpr const char* GAME_REGISTRY_KEY = "SOFTWARE\\Bethesda Softworks\\Skyrim";
inline constexpr const char* GAME_REGISTRY_VALUE = "Installed Path";

// Fills `config` from the game's registry value and the working folder's Config.xml.
// Never fails: whatever cannot be read simply leaves its keys unset.
void LoadMorphaneConfig(std::map<std::string, std::string>& config);

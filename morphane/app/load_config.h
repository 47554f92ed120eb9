#pragma once
#include <map>
#include <string>

// Fills `config` from the game's registry value (the 2011 edition's, else the 2016 edition's)
// and the working folder's Config.xml.
// Never fails: whatever cannot be read simply leaves its keys unset.
void LoadMorphaneConfig(std::map<std::string, std::string>& config);

// The value of a configuration key; a key never set reads as the empty string.
std::string ConfigValue(const std::map<std::string, std::string>& config, const char* key);

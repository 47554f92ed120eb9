#pragma once
// The local-machine registry as Wine keeps it: the system.reg of the game's prefix.
#include <string>

namespace platform {

constexpr std::size_t MAX_REGISTRY_STRING = 255;

// Reads a string value of a local-machine key ("SOFTWARE\Bethesda Softworks\Skyrim") from the
// game's prefix, the 32-bit view (Wow6432Node) first, as UTF-8 (Wine keeps values in Unicode).
// The value is cut to 255 characters. False when the prefix, the key or the value is missing or
// the file cannot be read.
bool ReadLocalMachineString(const std::string& key, const std::string& valueName, std::string& value);
// The same from the registry of the prefix `prefix`.
bool ReadPrefixString(const std::string& prefix, const std::string& key, const std::string& valueName,
                      std::string& value);

}  // namespace platform

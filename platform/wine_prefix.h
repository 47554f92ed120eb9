#pragma once
#include <string>

namespace platform {

// The Wine or Proton prefix that runs the game: WINEPREFIX, else Steam's compatdata prefix of the
// game (app id 72850) in the usual Steam library folders, else ~/.wine. Empty when none exists.
std::string FindWinePrefix();

// For tests and callers that know better: replaces the search above until reset with "".
void OverrideWinePrefix(const std::string& prefix);

}  // namespace platform

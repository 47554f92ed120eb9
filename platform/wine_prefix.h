#pragma once
#include <string>
#include <vector>

namespace platform {

// The Wine or Proton prefixes that may run the game, in the order they are tried: WINEPREFIX
// alone when it names a folder; else Steam's compatdata prefixes of the game's 2011 edition (app id
// 72850) and its 2016 edition (app id 489830) in the usual Steam library folders, then ~/.wine.
// Only those that exist.
std::vector<std::string> CandidateWinePrefixes();

// The prefix that runs the game: the one its install was found in (FindGameInstall), else the
// first candidate. Empty when none exists.
std::string FindWinePrefix();

// For tests and callers that know better: the only candidate until reset with "".
void OverrideWinePrefix(const std::string& prefix);

}  // namespace platform

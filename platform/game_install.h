#pragma once
// Where the game is installed, as its installer recorded it in the registry of the prefix that
// runs it, for either of its editions.
#include <string>

namespace platform {

enum class GameEdition {
  Edition2011,  // "SOFTWARE\Bethesda Softworks\Skyrim"
  Edition2016,  // "SOFTWARE\Bethesda Softworks\Skyrim Special Edition"
};

struct GameInstall {
  GameEdition edition = GameEdition::Edition2011;
  std::string installedPath;  // the value "Installed Path", in the program's code page
  std::string prefix;         // the prefix whose registry holds it
};

// The 2011 edition's value in the first candidate prefix that holds it (CandidateWinePrefixes);
// only when none does, the 2016 edition's the same way. False when neither is there.
bool FindGameInstall(GameInstall& install);

}  // namespace platform

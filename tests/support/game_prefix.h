#pragma once
// A Wine prefix for the duration of a test whose system.reg holds the game's install path under
// the key of `gameKey` ("Skyrim" for the 2011 edition, "Skyrim Special Edition" for the 2016
// one), or no registry at all when the path is empty, so that no real prefix leaks into a test.
#include <string>

#include "tests/support/temp_folder.h"

namespace test_support {

class GamePrefix {
 public:
  explicit GamePrefix(const std::string& installedPath, const std::string& gameKey = "Skyrim");
  ~GamePrefix();
  GamePrefix(const GamePrefix&) = delete;
  GamePrefix& operator=(const GamePrefix&) = delete;

 private:
  TempFolder folder;
};

}  // namespace test_support

#include "tests/support/game_prefix.h"

#include "platform/wine_prefix.h"

namespace test_support {

GamePrefix::GamePrefix(const std::string& installedPath, const std::string& gameKey) {
  if (!installedPath.empty()) {
    std::string escaped;
    for (char c : installedPath) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    folder.WriteText("system.reg",
                     "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                     "[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\" + gameKey + "] 1700000000\n"
                     "#time=1d9f0c2a1b2c3d4\n\"Installed Path\"=\"" + escaped + "\"\n");
  }
  platform::OverrideWinePrefix(folder.path());
}

GamePrefix::~GamePrefix() { platform::OverrideWinePrefix(""); }

}  // namespace test_support

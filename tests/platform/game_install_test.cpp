#include "platform/game_install.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "platform/wine_prefix.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;

const std::string OLDER = "72850";
const std::string LATER = "489830";

// A registry holding the install path of the edition whose key is `gameKey`, or none.
std::string Registry(const std::string& gameKey, const std::string& installed) {
  std::string reg = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
  if (!gameKey.empty()) {
    reg += "[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\" + gameKey + "] 1700000000\n\"Installed Path\"=\"" +
           installed + "\"\n";
  }
  return reg;
}

// HOME, Steam with one library and the prefixes of each case below the temporary folder.
class GameInstallSearch : public testing::Test {
 protected:
  void SetUp() override {
    home = getenv("HOME") ? getenv("HOME") : "";
    const char* named = getenv("WINEPREFIX");
    hadWinePrefix = named != nullptr;
    winePrefix = named ? named : "";
    setenv("HOME", tmp.At("home").c_str(), 1);
    unsetenv("WINEPREFIX");
  }
  void TearDown() override {
    setenv("HOME", home.c_str(), 1);
    if (hadWinePrefix) setenv("WINEPREFIX", winePrefix.c_str(), 1);
  }
  std::string SteamPrefix(const std::string& app) { return tmp.At("home/.steam/steam/steamapps/compatdata/" + app + "/pfx"); }

  TempFolder tmp;
  std::string home, winePrefix;
  bool hadWinePrefix = false;
};

TEST_F(GameInstallSearch, The2011EditionFirstThenThe2016OneInEveryPrefix) {
  struct Prefix {
    std::string where;  // an app id of Steam's, "wine" for ~/.wine, "named" for WINEPREFIX
    std::string gameKey;  // empty: a registry without the game
  };
  struct Case {
    const char* what;
    std::vector<Prefix> prefixes;
    bool found;
    platform::GameEdition edition;
    std::string from;  // where the install (and the game's prefix) was found
  } cases[] = {
      {"both editions installed", {{OLDER, "Skyrim"}, {LATER, "Skyrim Special Edition"}}, true,
       platform::GameEdition::Edition2011, OLDER},
      {"only the 2016 edition", {{LATER, "Skyrim Special Edition"}}, true, platform::GameEdition::Edition2016, LATER},
      {"a 2011 prefix left without the game", {{OLDER, ""}, {LATER, "Skyrim Special Edition"}}, true,
       platform::GameEdition::Edition2016, LATER},
      {"the 2016 edition in the 2011 edition's prefix", {{OLDER, "Skyrim Special Edition"}}, true,
       platform::GameEdition::Edition2016, OLDER},
      {"the 2016 edition under plain Wine", {{LATER, ""}, {"wine", "Skyrim Special Edition"}}, true,
       platform::GameEdition::Edition2016, "wine"},
      {"the 2011 edition under plain Wine wins over the 2016 one", {{LATER, "Skyrim Special Edition"}, {"wine", "Skyrim"}},
       true, platform::GameEdition::Edition2011, "wine"},
      {"WINEPREFIX alone is looked in", {{"named", ""}, {LATER, "Skyrim Special Edition"}}, false,
       platform::GameEdition::Edition2011, ""},
      {"WINEPREFIX with the 2016 edition", {{"named", "Skyrim Special Edition"}, {OLDER, "Skyrim"}}, true,
       platform::GameEdition::Edition2016, "named"},
      {"another key only", {{LATER, "Skyrim VR"}}, false, platform::GameEdition::Edition2011, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(tmp.At("home"));
    std::filesystem::remove_all(tmp.At("named"));
    unsetenv("WINEPREFIX");
    std::map<std::string, std::string> folders;
    for (const Prefix& p : c.prefixes) {
      const std::string folder = p.where == "wine"    ? tmp.At("home/.wine")
                                 : p.where == "named" ? tmp.At("named")
                                                      : SteamPrefix(p.where);
      folders[p.where] = folder;
      tmp.MakeFolder(folder.substr(tmp.path().size() + 1));
      tmp.WriteText(folder.substr(tmp.path().size() + 1) + "/system.reg", Registry(p.gameKey, "C:\\\\" + p.where + "\\\\"));
      if (p.where == "named") setenv("WINEPREFIX", folder.c_str(), 1);
    }
    platform::GameInstall install;
    ASSERT_EQ(platform::FindGameInstall(install), c.found);
    if (!c.found) continue;
    EXPECT_EQ(install.edition, c.edition);
    EXPECT_EQ(install.installedPath, "C:\\" + c.from + "\\");
    EXPECT_EQ(install.prefix, folders[c.from]);
    // Drive letters of the install path resolve through the prefix it was found in.
    EXPECT_EQ(platform::FindWinePrefix(), folders[c.from]);
  }
}

}  // namespace

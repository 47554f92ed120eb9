#include "platform/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/paths.h"
#include "platform/text.h"
#include "platform/wine_prefix.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;

// Named without Wow6432Node: the reader looks in that branch first by itself. The capitals of
// SOFTWARE match "Software" in the file.
const char* const SKYRIM = "SOFTWARE\\Bethesda Softworks\\Skyrim";

class Registry : public testing::Test {
 protected:
  // gtest calls SetUp after the fixture is constructed and TearDown before it is destroyed, so tmp
  // exists the whole time. The pfx folder itself appears with the first write into it.
  void SetUp() override { platform::OverrideWinePrefix(tmp.At("pfx")); }
  void TearDown() override { platform::OverrideWinePrefix(""); }
  // Both C++ and the registry file double a backslash, so four of them in a body stand for one in
  // the key or value.
  void Write(const std::string& body) {
    tmp.WriteText("pfx/system.reg", "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n" + body);
  }
  std::string Read(const std::string& key = SKYRIM, const std::string& name = "Installed Path") {
    std::string value;
    return platform::ReadLocalMachineString(key, name, value) ? value : "<none>";
  }
  TempFolder tmp;
};

TEST_F(Registry, PrefersThe32BitViewAndFallsBackToTheNativeOne) {
  // The native key comes first in the file, so the 32-bit one cannot win by its position.
  Write("[Software\\\\Bethesda Softworks\\\\Skyrim] 1700000000\n#time=1d9c\n\"Installed Path\"=\"C:\\\\Native\\\\\"\n\n"
        "[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim] 1700000000\n\"Installed Path\"=\"C:\\\\Games\\\\Skyrim\\\\\"\n");
  EXPECT_EQ(Read(), "C:\\Games\\Skyrim\\");

  Write("[Software\\\\Bethesda Softworks\\\\Skyrim] 1700000000\r\n\"installed path\"=str(2):\"C:\\\\Native\\\\\"\r\n");
  EXPECT_EQ(Read(), "C:\\Native\\") << "names ignore case, CR LF lines and expandable strings are read";
}

TEST_F(Registry, DecodesWineEscapes) {
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Installed Path\"=\"D:\\\\Spiele\\\\\\x00e9t\\xe9\\\"q\\\"\\t\\101\"\n");
  EXPECT_EQ(Read(), "D:\\Spiele\\ét\xC3\xA9\"q\"\tA");

  // Stored with its terminator counted twice: the program reads a C string, which ends there.
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Installed Path\"=\"C:\\\\Games\\\\\\0\\0junk\"\n");
  EXPECT_EQ(Read(), "C:\\Games\\");
}

// Values are text (UTF-8) in either program, so that a path joined from the value and a name out
// of a data file is one encoding.
TEST_F(Registry, HandsOutValuesAsUtf8) {
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Installed Path\"=\"C:\\\\\\x6e38\\x620f\\\\\"\n");
  EXPECT_EQ(Read(), "C:\\游戏\\");
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  EXPECT_EQ(Read(), "C:\\游戏\\");
  platform::SetAnsiCodePage(platform::CP_WESTERN);

  // Beyond the 16-bit plane as two surrogates; a lone one is no character.
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Installed Path\"=\"D:\\\\\\xd83d\\xde00\\\\\\xd83dx\"\n");
  EXPECT_EQ(Read(), "D:\\\xF0\x9F\x98\x80\\\xEF\xBF\xBDx");

  tmp.WriteText("pfx/drive_c/\xC3\x9C" "ber/Data/textures/\xC3\xA9t\xC3\xA9.dds", "x");
  tmp.MakeFolder("pfx/dosdevices");
  std::filesystem::create_directory_symlink("../drive_c", tmp.At("pfx/dosdevices/c:"));
  // Wine writes four digits where a hex digit follows.
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Installed Path\"=\"C:\\\\\\x00dcber\\\\\"\n");
  const std::string joined = Read() + "Data\\textures\\été.dds";  // a name from a set file
  std::string posix;
  ASSERT_TRUE(platform::ResolvePath(joined, posix)) << joined;
  EXPECT_EQ(std::filesystem::canonical(posix),
            std::filesystem::canonical(tmp.At("pfx/drive_c/\xC3\x9C" "ber/Data/textures/\xC3\xA9t\xC3\xA9.dds")));
}

TEST_F(Registry, ReportsMissingKeysValuesPrefixesAndDamagedFiles) {
  // The value exists, but under the key Other; a reader that ignored where a key ends would return
  // C:\x.
  Write("[Software\\\\Wow6432Node\\\\Other]\n\"Installed Path\"=\"C:\\\\x\"\n[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Count\"=dword:00000001\n");
  EXPECT_EQ(Read(), "<none>");
  EXPECT_EQ(Read(SKYRIM, "Count"), "<none>") << "not a string";

  // The closing quote is missing, so C:\Games\Sky must not be handed out as if it were the whole
  // path.
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Installed Path\"=\"C:\\\\Games\\\\Sky");
  EXPECT_EQ(Read(), "<none>") << "a value cut off by the end of the file";
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks");
  EXPECT_EQ(Read(), "<none>");

  platform::OverrideWinePrefix(tmp.At("no-such-prefix"));
  EXPECT_EQ(Read(), "<none>");
}

TEST_F(Registry, CutsLongValuesTo255Characters) {
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Installed Path\"=\"" + std::string(300, 'a') + "\"\n");
  EXPECT_EQ(Read(), std::string(255, 'a'));

  std::string accents, cut;
  for (int i = 0; i < 300; ++i) accents += "\\x00e9";
  for (int i = 0; i < 255; ++i) cut += "é";
  Write("[Software\\\\Wow6432Node\\\\Bethesda Softworks\\\\Skyrim]\n\"Installed Path\"=\"" + accents + "\"\n");
  EXPECT_EQ(Read(), cut) << "characters, not bytes";
}

TEST(WinePrefix, ComesFromWineprefixThenSteamThenHome) {
  TempFolder tmp;
  tmp.MakeFolder("named");
  tmp.MakeFolder("home/.local/share/Steam/steamapps");
  tmp.MakeFolder("lib2/steamapps/compatdata/72850/pfx");
  tmp.WriteText("home/.local/share/Steam/steamapps/libraryfolders.vdf",
                "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + tmp.At("lib2") + "\"\n\t}\n}\n");
  tmp.MakeFolder("home/.wine");
  // Copied into a string, because a later setenv may invalidate the pointer getenv returned.
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", tmp.At("home").c_str(), 1);
  setenv("WINEPREFIX", tmp.At("named").c_str(), 1);
  EXPECT_EQ(platform::FindWinePrefix(), tmp.At("named"));
  unsetenv("WINEPREFIX");
  // home/.wine exists all along, so this result shows that a Steam library holding the game's
  // prefix goes before it.
  EXPECT_EQ(platform::FindWinePrefix(), tmp.At("lib2") + "/steamapps/compatdata/72850/pfx");
  tmp.WriteText("home/.local/share/Steam/steamapps/libraryfolders.vdf", "");
  // An empty list names no library, which leaves .wine in the home folder.
  EXPECT_EQ(platform::FindWinePrefix(), tmp.At("home/.wine"));
  setenv("HOME", home.c_str(), 1);
}

// Each libraryfolders.vdf names the game's library in another valid form.
TEST(WinePrefix, FindsTheGameInEveryFormOfTheLibraryList) {
  TempFolder tmp;
  // Lies outside home, so it survives the remove_all in the loop below.
  tmp.MakeFolder("lib \"quoted\" \\ name/steamapps/compatdata/72850/pfx");
  const std::string game = tmp.At("lib \"quoted\" \\ name");
  std::string escaped;
  for (char c : game) {
    // Inside a quoted vdf string a quote or backslash is written with a backslash before it. The
    // expected path uses the plain name.
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  struct Case {
    const char* what;
    std::string root;
    std::string vdf;
  } cases[] = {
      {"escaped quotes and backslashes", ".local/share/Steam",
       "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + tmp.At("home/.local/share/Steam") +
           "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + escaped + "\"\n\t}\n}\n"},
      {"all on one line, after a library that does not exist", ".local/share/Steam",
       "\"libraryfolders\" { \"0\" { \"path\" \"/no/such/library\" } \"1\" { \"label\" \"\" \"Path\" \"" +
           escaped + "\" } }"},
      {"the older list of numbered folders, Flatpak Steam", ".var/app/com.valvesoftware.Steam/.local/share/Steam",
       "\"LibraryFolders\"\r\n{\r\n\t\"TimeNextStatsReport\"\t\t\"1600000000\"\r\n\t\"ContentStatsID\"\t\t\"-42\"\r\n"
       "\t\"1\"\t\t\"" + escaped + "\"\r\n}\r\n"},
  };
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", tmp.At("home").c_str(), 1);
  unsetenv("WINEPREFIX");
  for (const auto& c : cases) {
    // The cases use different Steam roots but the same library, so a list left over from the case
    // before could supply the right answer and hide a failure.
    std::filesystem::remove_all(tmp.At("home"));
    tmp.WriteText("home/" + c.root + "/steamapps/libraryfolders.vdf", c.vdf);
    EXPECT_EQ(platform::FindWinePrefix(), game + "/steamapps/compatdata/72850/pfx") << c.what;
  }
  setenv("HOME", home.c_str(), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/game_prefix.h"
#include "tests/support/temp_folder.h"
#include "tintara/app/texture_app.h"
#include "tintara/app/working_folder_layout.h"

namespace {

using Config = std::map<std::string, std::string>;
using test_support::GamePrefix;
using test_support::TempFolder;
using test_support::WorkingFolder;

// Holds copies, because the application they come from is destroyed when LoadIn returns.
struct Loaded {
  Config config;
  bool autoHeadFix;
};

// The constructor reads the configuration of the working folder.
Loaded LoadIn(const TempFolder& work) {
  // Declared before the application so that the folder is current when the constructor runs and
  // the guard is destroyed after the application.
  WorkingFolder inside(work.path());
  TextureApp app(nullptr, nullptr);
  return {app.config, app.autoHeadFix};
}

// The body is inserted unescaped, so callers can pass whole elements; an empty body gives a valid
// root with no options.
std::string TintaraXml(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<TintaraConfig>\n" + body + "</TintaraConfig>\n";
}

TEST(TintaraConfig, RegistryAloneGivesTheDataFolderAndNoOutputRoot) {
  GamePrefix prefix("C:\\Games\\Skyrim\\");
  TempFolder work;
  Loaded loaded = LoadIn(work);
  EXPECT_EQ(loaded.config, (Config{{"SkyrimDataPath", "C:\\Games\\Skyrim\\Data\\"}}));
  EXPECT_FALSE(loaded.autoHeadFix);

  // An unclosed root, a root with another name and an empty file must each act like no file:
  // GameDataPath is ignored even though its own element is complete in the first two.
  for (const std::string broken : {"<TintaraConfig><GameDataPath>x\\</GameDataPath>",
                                   "<MorphaneConfig><GameDataPath>x\\</GameDataPath></MorphaneConfig>", ""}) {
    work.WriteText("Config.xml", broken);
    EXPECT_EQ(LoadIn(work).config, (Config{{"SkyrimDataPath", "C:\\Games\\Skyrim\\Data\\"}})) << broken;
  }
}

TEST(TintaraConfig, The2016EditionsRegistryValueServesWhenThe2011OneIsAbsent) {
  GamePrefix prefix("E:\\Games\\Skyrim Special Edition\\", "Skyrim Special Edition");
  TempFolder work;
  EXPECT_EQ(LoadIn(work).config, (Config{{"SkyrimDataPath", "E:\\Games\\Skyrim Special Edition\\Data\\"}}));
  work.WriteText("Config.xml", TintaraXml("<GameDataPath>Game\\</GameDataPath>"));
  EXPECT_EQ(LoadIn(work).config.at("SkyrimDataPath"), "Game\\");
}

TEST(TintaraConfig, OutputRootFollowsTheDataFolderThatWasFinallyChosen) {
  struct Case {
    std::string installed;
    std::string body;
    Config expected;
  } cases[] = {
      {"C:\\Sky\\", "", {{"SkyrimDataPath", "C:\\Sky\\Data\\"}, {"SkyrimOutPath", "C:\\Sky\\Data\\"}}},
      {"C:\\Sky\\", "<GameDataPath>Game\\</GameDataPath>",
       {{"SkyrimDataPath", "Game\\"}, {"SkyrimOutPath", "Game\\"}}},
      {"C:\\Sky\\", "<TexOutputPath>Out\\</TexOutputPath>",
       {{"SkyrimDataPath", "C:\\Sky\\Data\\"}, {"SkyrimOutPath", "Out\\"}}},
      // Neither source gives a data folder: the copy creates both keys, empty.
      {"", "", {{"SkyrimDataPath", ""}, {"SkyrimOutPath", ""}}},
      {"", "<GameDataPath>A\\</GameDataPath><GameDataPath>B\\</GameDataPath>",
       {{"SkyrimDataPath", "A\\"}, {"SkyrimOutPath", "A\\"}}},
  };
  for (const auto& c : cases) {
    GamePrefix prefix(c.installed);
    TempFolder work;
    work.WriteText("Config.xml", TintaraXml(c.body));
    EXPECT_EQ(LoadIn(work).config, c.expected) << c.installed << " " << c.body;
  }
}

TEST(TintaraConfig, OptionsAreStoredAsWrittenAndOnlyExactTrueStartsAutomaticMode) {
  GamePrefix prefix("");
  TempFolder work;
  work.WriteText("Config.xml", TintaraXml("<DefUseInstalledSource>true</DefUseInstalledSource>"
                                          "<AlphaMatteColor>Black</AlphaMatteColor>"
                                          "<NoStripPremultAlpha>1</NoStripPremultAlpha>"
                                          "<MipMaps>false</MipMaps>"
                                          "<Unknown>x</Unknown><AutoHeadFix>true</AutoHeadFix>"));
  Loaded loaded = LoadIn(work);
  EXPECT_EQ(loaded.config, (Config{{"SkyrimDataPath", ""},
                                   {"SkyrimOutPath", ""},
                                   {"DefUseInstalledSource", "true"},
                                   {"AlphaMatteColor", "Black"},
                                   {"NoStripPremultAlpha", "1"},
                                   {"MipMaps", "false"}}));
  EXPECT_TRUE(loaded.autoHeadFix);

  for (const std::string text : {"True", "1", "TRUE", "true.", "yes", ""}) {
    work.WriteText("Config.xml", TintaraXml("<AutoHeadFix>" + text + "</AutoHeadFix>"));
    EXPECT_FALSE(LoadIn(work).autoHeadFix) << "'" << text << "'";
  }
  work.WriteText("Config.xml", TintaraXml("<AutoHeadFix>false</AutoHeadFix><AutoHeadFix>true</AutoHeadFix>"));
  EXPECT_FALSE(LoadIn(work).autoHeadFix) << "only the first element counts";
}

TEST(TintaraConfig, FindsItsRootBesideOthersAndReadsEmptyElementsAsEmptyText) {
  GamePrefix prefix("");
  TempFolder work;
  work.WriteText("Config.xml",
                 "<?xml version=\"1.0\"?>\n<!-- shared with the other program -->\n"
                 "<MorphaneConfig><GameDataPath>M\\</GameDataPath></MorphaneConfig>\n"
                 "<TintaraConfig><GameDataPath/><TexOutputPath><Nested/></TexOutputPath>"
                 "<AlphaMatteColor>black</AlphaMatteColor><AutoHeadFix>true</AutoHeadFix></TintaraConfig>\n");
  Loaded loaded = LoadIn(work);
  EXPECT_EQ(loaded.config,
            (Config{{"SkyrimDataPath", ""}, {"SkyrimOutPath", ""}, {"AlphaMatteColor", "black"}}));
  EXPECT_TRUE(loaded.autoHeadFix) << "keys after an empty one are still read";
}

TEST(TintaraConfig, FileNameIsMatchedIgnoringCase) {
  GamePrefix prefix("");
  TempFolder work;
  work.WriteText("config.XML", TintaraXml("<TexOutputPath>Out\\</TexOutputPath>"));
  // If the file were not found, operator[] would add an empty entry, so the check would fail with
  // a readable difference instead of throwing.
  EXPECT_EQ(LoadIn(work).config["SkyrimOutPath"], "Out\\");
}

TEST(TintaraConfig, AFreshWorkingFolderHasTheDataFoldersAndAConfigThatChangesNothing) {
  GamePrefix prefix("C:\\Games\\Skyrim\\");
  TempFolder scratch;
  std::string error;
  {
    WorkingFolder restore(scratch.path());
    ASSERT_TRUE(platform::EnterWorkingFolder("work", TintaraWorkingFolderLayout(), error)) << error;
  }
  for (const char* folder : {"work/SetDefs", "work/Source", "work/Library"})
    EXPECT_TRUE(std::filesystem::is_directory(scratch.At(folder))) << folder;
  WorkingFolder inside(scratch.At("work"));
  TextureApp app(nullptr, nullptr);
  EXPECT_EQ(app.config, (Config{{"SkyrimDataPath", "C:\\Games\\Skyrim\\Data\\"},
                                {"SkyrimOutPath", "C:\\Games\\Skyrim\\Data\\"}}));
  EXPECT_FALSE(app.autoHeadFix);
}

}  // namespace

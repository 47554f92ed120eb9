#include "morphane/app/load_config.h"

#include "morphane/app/working_folder_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/game_prefix.h"
#include "tests/support/temp_folder.h"

namespace {

using Config = std::map<std::string, std::string>;
using test_support::GamePrefix;
using test_support::TempFolder;
using test_support::WorkingFolder;

Config LoadIn(const TempFolder& work) {
  // Has to stand before the load, which looks for Config.xml in the current folder.
  WorkingFolder inside(work.path());
  Config config;
  LoadMorphaneConfig(config);
  return config;
}

std::string ConfigXml(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<MorphaneConfig>\n" + body + "</MorphaneConfig>\n";
}

TEST(LoadConfig, RegistryAloneGivesOnlyTheDataFolder) {
  struct Case {
    std::string installed;
    std::string dataPath;
  } cases[] = {
      {"C:\\Games\\Skyrim\\", "C:\\Games\\Skyrim\\Data\\"},
      {"C:\\Games\\Skyrim", "C:\\Games\\SkyrimData\\"},  // no separator is added
  };
  for (const auto& c : cases) {
    // The prefix and the folder are made anew for each case.
    GamePrefix prefix(c.installed);
    TempFolder work;
    EXPECT_EQ(LoadIn(work), (Config{{"SkyrimDataPath", c.dataPath}})) << c.installed;
  }
}

TEST(LoadConfig, The2016EditionsRegistryValueServesWhenThe2011OneIsAbsent) {
  GamePrefix prefix("E:\\Steam\\steamapps\\common\\Skyrim Special Edition\\", "Skyrim Special Edition");
  TempFolder work;
  EXPECT_EQ(LoadIn(work), (Config{{"SkyrimDataPath", "E:\\Steam\\steamapps\\common\\Skyrim Special Edition\\Data\\"}}));
  work.WriteText("Config.xml", ConfigXml("<GameDataPath>D:\\Other\\Data\\</GameDataPath>"));
  EXPECT_EQ(LoadIn(work).at("SkyrimDataPath"), "D:\\Other\\Data\\");
}

TEST(LoadConfig, NothingAtAllGivesAnEmptyMap) {
  GamePrefix prefix("");
  TempFolder work;
  EXPECT_TRUE(LoadIn(work).empty());
}

// The first text holds a complete ShapeDataPath, yet nothing of it is used because the root is
// never closed. The default for ShapeDataPath is not added either; that needs a MorphaneConfig
// root.
TEST(LoadConfig, UnusableFilesKeepOnlyTheRegistryValue) {
  const std::string files[] = {
      "<MorphaneConfig><ShapeDataPath>x\\</ShapeDataPath>",        // not well-formed
      "<OtherConfig><ShapeDataPath>x\\</ShapeDataPath></OtherConfig>",  // wrong root
      "",                                                             // empty file
  };
  for (const auto& text : files) {
    GamePrefix prefix("D:\\Skyrim\\");
    TempFolder work;
    work.WriteText("Config.xml", text);
    EXPECT_EQ(LoadIn(work), (Config{{"SkyrimDataPath", "D:\\Skyrim\\Data\\"}})) << text;
  }
}

TEST(LoadConfig, FullFileOverridesTheRegistry) {
  // GameDataPath from the file is stored under the key SkyrimDataPath and replaces the registry's
  // value there. It is taken as written, without "Data\" being appended.
  GamePrefix prefix("C:\\Games\\Skyrim\\");
  TempFolder work;
  work.WriteText("Config.xml", ConfigXml("<GameDataPath>/home/u/Data/</GameDataPath>"
                                         "<ShapeDataPath>Meshes\\</ShapeDataPath>"
                                         "<EnableGenerator>true</EnableGenerator>"
                                         "<GeneratorFile>gen.nif</GeneratorFile>"
                                         "<GenBaseShapeName>BaseBody</GenBaseShapeName>"));
  EXPECT_EQ(LoadIn(work), (Config{{"SkyrimDataPath", "/home/u/Data/"},
                                  {"ShapeDataPath", "Meshes\\"},
                                  {"EnableGenerator", "true"},
                                  {"GeneratorFile", "gen.nif"},
                                  {"GenBaseShapeName", "BaseBody"}}));
}

TEST(LoadConfig, RootWithoutShapeDataPathGetsTheDefaultFolder) {
  GamePrefix prefix("");
  TempFolder work;
  // Finding the root is enough to bring in the default ShapeDataPath, and an element of unknown
  // name does not enter the map.
  work.WriteText("Config.xml", ConfigXml("<Unrelated>1</Unrelated>"));
  EXPECT_EQ(LoadIn(work), (Config{{"ShapeDataPath", ".\\ShapeData\\"}}));
}

TEST(LoadConfig, OnlyTheExactTextTrueEnablesTheGenerator) {
  struct Case {
    std::string text;
    bool enabled;
  } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"1", false},
               {" true", false}, {"true ", false}, {"", false}};
  for (const auto& c : cases) {
    GamePrefix prefix("");
    TempFolder work;
    work.WriteText("Config.xml", ConfigXml("<EnableGenerator>" + c.text + "</EnableGenerator>"));
    Config config = LoadIn(work);
    // A refused text leaves the key out instead of storing it, so the presence of the key is the
    // switch. Spaces around the word are not trimmed.
    EXPECT_EQ(config.count("EnableGenerator"), c.enabled ? 1u : 0u) << "[" << c.text << "]";
  }
}

TEST(LoadConfig, FirstElementOfANameCountsAndEmptyElementsStoreEmptyText) {
  GamePrefix prefix("");
  TempFolder work;
  // Later elements of the same name are ignored. An empty element, or one that holds just a
  // comment, stores its key with empty text, whereas a missing element stores no key.
  work.WriteText("Config.xml", ConfigXml("<ShapeDataPath>first\\</ShapeDataPath>"
                                         "<ShapeDataPath>second\\</ShapeDataPath>"
                                         "<GeneratorFile/>"
                                         "<GenBaseShapeName><!-- none --></GenBaseShapeName>"));
  EXPECT_EQ(LoadIn(work), (Config{{"ShapeDataPath", "first\\"}, {"GeneratorFile", ""}, {"GenBaseShapeName", ""}}));
}

TEST(LoadConfig, SecondTopLevelRootIsFoundAfterAnotherProgramsRoot) {
  GamePrefix prefix("");
  TempFolder work;
  // Standard XML allows one top-level element, but the loader accepts a second and looks for its
  // root by name, so the values under the first are passed over.
  work.WriteText("Config.xml",
                 "<TintaraConfig><ShapeDataPath>no\\</ShapeDataPath></TintaraConfig>"
                 "<MorphaneConfig><ShapeDataPath>yes\\</ShapeDataPath></MorphaneConfig>");
  EXPECT_EQ(LoadIn(work), (Config{{"ShapeDataPath", "yes\\"}}));
}

TEST(LoadConfig, AFreshWorkingFolderHasTheDataFoldersAndAConfigThatSetsOnlyTheDefaults) {
  GamePrefix prefix("");
  TempFolder scratch;
  std::string error;
  {
    WorkingFolder restore(scratch.path());
    ASSERT_TRUE(platform::EnterWorkingFolder("work", MorphaneWorkingFolderLayout(), error)) << error;
  }
  for (const char* folder : {"work/SliderSets", "work/SliderPresets", "work/ShapeData"})
    EXPECT_TRUE(std::filesystem::is_directory(scratch.At(folder))) << folder;
  WorkingFolder inside(scratch.At("work"));
  Config config;
  LoadMorphaneConfig(config);
  EXPECT_EQ(config, (Config{{"ShapeDataPath", ".\\ShapeData\\"}}));
}

}  // namespace

#include "morphane/build/body_paths.h"

#include <gtest/gtest.h>

namespace {

// The configured folder must bring its own trailing backslash; separators are added just between
// set and file. An empty folder gives a relative path.
TEST(BodyPaths, SourceIsPlainConcatenationAfterTheConfiguredFolder) {
  EXPECT_EQ(SourceMeshPath(".\\ShapeData\\", "Velquin", "body.nif"), ".\\ShapeData\\Velquin\\body.nif");
  EXPECT_EQ(SourceMeshPath("", "Velquin", "body.nif"), "Velquin\\body.nif");
}

TEST(BodyPaths, OutputBaseBelowTheDataFolderOrInTheCurrentFolder) {
  struct Case {
    bool toCurrentFolder;
    std::string dataPath, outputPath, outputFile, base;
  } cases[] = {
      {false, "C:\\Skyrim\\Data\\", "meshes\\actors\\character", "femalebody", "C:\\Skyrim\\Data\\meshes\\actors\\character\\femalebody"},
      {false, "", "meshes\\body", "femalebody", "meshes\\body\\femalebody"},
      {false, "Data\\", "", "femalebody", "Data\\\\femalebody"},
      {true, "C:\\Skyrim\\Data\\", "C:\\Windows", "femalebody", "femalebody"},  // path is not used
      {true, "", "meshes", "out\\femalebody", "out\\femalebody"},
      // A leading separator is joined below the data folder, or the current folder.
      {false, "Data\\", "\\meshes\\body", "femalebody", "Data\\\\meshes\\body\\femalebody"},
      {false, "Data\\", "/etc", "body", "Data\\/etc\\body"},
      {false, "Data\\", "meshes", "\\femalebody", "Data\\meshes\\\\femalebody"},
      {true, "Data\\", "meshes", "/tmp/body", "./tmp/body"},
  };
  for (const auto& c : cases) {
    std::string base;
    ASSERT_TRUE(BodyOutputBase(c.toCurrentFolder, c.dataPath, c.outputPath, c.outputFile, base)) << c.base;
    EXPECT_EQ(base, c.base);
  }
}

TEST(BodyPaths, OutputLeavingItsFolderIsRefused) {
  struct Case {
    bool toCurrentFolder;
    std::string dataPath, outputPath, outputFile;
  } cases[] = {
      {false, "Data\\", "..\\..\\Windows", "body"},
      {false, "Data\\", "meshes\\..\\..", "body"},
      {false, "Data\\", "C:\\Windows", "body"},
      {false, "Data\\", "c:relative", "body"},
      {false, "Data\\", "meshes", "..\\body"},
      {false, "", "", "body"},  // would be "\body": the root of the drive
      {false, "", "\\meshes", "body"},  // no data folder to join it below
      {false, "", "/etc", "body"},
      {true, "Data\\", "meshes", "..\\body"},
      {true, "Data\\", "meshes", "C:\\body"},
  };
  for (const auto& c : cases) {
    std::string base = "untouched";
    EXPECT_FALSE(BodyOutputBase(c.toCurrentFolder, c.dataPath, c.outputPath, c.outputFile, base))
        << c.outputPath << " | " << c.outputFile;
    EXPECT_EQ(base, "untouched");
  }
}

}  // namespace

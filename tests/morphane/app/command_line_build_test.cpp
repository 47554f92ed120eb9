#include "morphane/app/command_line_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "morphane/nif/nif_file.h"
#include "morphane/sliders/diff_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window/win_constants.h"
#include "tests/morphane/app/app_fixture.h"

namespace {

// An unreadable file is reported with its path but does not end the test.
std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

CommandLine BuildLine(const std::string& outfit, const std::string& preset, bool toCurrentFolder = false) {
  CommandLine line;
  line.mode = CommandLine::Mode::Build;
  line.outfits = {outfit};
  line.preset = preset;
  line.toCurrentFolder = toCurrentFolder;
  return line;
}

TEST_F(MorphaneAppTest, CommandLineBuildWritesWhatTheWindowWrites) {
  Write(morphane_example::ExampleWorkspace());
  const std::string small = "GameData/meshes/armor/velquin/cuirass_0.nif";
  const std::string big = "GameData/meshes/armor/velquin/cuirass_1.nif";

  // The window: pick the outfit and the preset, click the create button.
  Start();
  // The answer is queued before the click, because the box appears while the click is still being
  // handled.
  driver.ScriptMessageBoxAnswers({platform::IDOK});
  ASSERT_TRUE(Pick(theApp->outfitList, "Velquin Armor"));
  ASSERT_TRUE(Pick(theApp->preSetsList, "Heavy"));
  ASSERT_TRUE(driver.ClickButton(theApp->createButton));
  // Stop sets theApp to null, so the last check of this test shows that the command line build
  // left no app behind.
  Stop();
  // Both meshes are read now, since the build below writes to the same two paths.
  const auto windowSmall = Bytes(small);
  const auto windowBig = Bytes(big);
  // If the two meshes were equal, the comparisons below could not notice small and big being
  // swapped.
  ASSERT_NE(windowSmall, windowBig);

  std::ostringstream out, errors;
  EXPECT_EQ(RunCommandLineBuild(BuildLine("Velquin Armor", "Heavy"), out, errors), 0) << errors.str();
  // One path per line, small before big, relative to the working folder and with forward slashes.
  EXPECT_EQ(out.str(), small + "\n" + big + "\n");
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(Bytes(small), windowSmall);
  EXPECT_EQ(Bytes(big), windowBig);
  EXPECT_EQ(theApp, nullptr);
}

TEST_F(MorphaneAppTest, CommandLineBuildToTheCurrentFolderWithTheStartPreset) {
  Write(morphane_example::ExampleWorkspace());
  std::ostringstream out, errors;
  EXPECT_EQ(RunCommandLineBuild(BuildLine("VelquinBody", "", true), out, errors), 0) << errors.str();
  // A build to the current folder prints bare file names, without the set's output path.
  EXPECT_EQ(out.str(), "femalebody_0.nif\nfemalebody_1.nif\n");
  EXPECT_TRUE(Exists("femalebody_0.nif"));
  EXPECT_FALSE(Exists("GameData/meshes/actors/character/character assets/femalebody_0.nif"));
}

TEST_F(MorphaneAppTest, CommandLineBuildFailuresSayWhatIsWrong) {
  struct Case {
    std::string what;
    CommandLine line;
    std::string named;  // the message names this
    // Run after the workspace is written, to break it on disk; null where the request alone is
    // wrong.
    std::function<void(const test_support::TempFolder&)> spoil;
  } cases[] = {
      {"unknown outfit", BuildLine("Nobody", ""), "\"Nobody\"", nullptr},
      {"unknown preset", BuildLine("VelquinBody", "Heroic"), "\"Heroic\"", nullptr},
      {"missing source", BuildLine("VelquinBody", ""), "velquinbody.nif",
       [](const test_support::TempFolder& f) { std::filesystem::remove(f.At("ShapeData/VelquinBody/velquinbody.nif")); }},
      {"missing output folder", BuildLine("Velquin Armor", ""), "cuirass_0.nif",
       [](const test_support::TempFolder& f) { std::filesystem::remove_all(f.At("GameData/meshes/armor")); }},
  };
  for (const auto& c : cases) {
    // One case deletes a source mesh, so ShapeData is cleared and written anew in each round.
    std::filesystem::remove_all(folder.At("ShapeData"));
    Write(morphane_example::ExampleWorkspace());
    if (c.spoil) c.spoil(folder);
    std::ostringstream out, errors;
    EXPECT_EQ(RunCommandLineBuild(c.line, out, errors), 1) << c.what;
    // The output stream stays empty on failure; the reason goes to the error stream alone.
    EXPECT_EQ(out.str(), "") << c.what;
    EXPECT_NE(errors.str().find(c.named), std::string::npos) << c.what << ": " << errors.str();
    EXPECT_EQ(theApp, nullptr);
  }
}

TEST_F(MorphaneAppTest, CommandLineBuildRefusesAnOutputOutsideTheDataFolder) {
  morphane_example::Workspace workspace = BareWorkspace();
  // Counted from GameData, the first step up reaches the working folder and the second its parent,
  // so the target would be "elsewhere" beside the working folder. The last check looks there.
  workspace.setFiles[0].sets[0].outputPath = "..\\..\\elsewhere";
  Write(workspace);
  std::ostringstream out, errors;
  EXPECT_EQ(RunCommandLineBuild(BuildLine("VelquinBody", ""), out, errors), 1);
  EXPECT_NE(errors.str().find("leaves the data folder"), std::string::npos) << errors.str();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()).parent_path() / "elsewhere"));
}

TEST_F(MorphaneAppTest, CommandLineBuildJoinsALeadingSeparatorBelowTheDataFolder) {
  morphane_example::Workspace workspace = BareWorkspace();
  workspace.setFiles[0].sets[0].outputPath = "\\meshes\\body";
  Write(workspace);
  std::ostringstream out, errors;
  EXPECT_EQ(RunCommandLineBuild(BuildLine("VelquinBody", ""), out, errors), 0) << errors.str();
  EXPECT_TRUE(Exists("GameData/meshes/body/femalebody_0.nif"));
  EXPECT_TRUE(Exists("GameData/meshes/body/femalebody_1.nif"));
}

TEST_F(MorphaneAppTest, CommandLineBuildShapesTheExamplesBodyOfThe2016Edition) {
  Write(morphane_example::ExampleWorkspace());
  std::ostringstream out, errors;
  ASSERT_EQ(RunCommandLineBuild(BuildLine("VelquinBody 2016", "Curvy"), out, errors), 0) << errors.str();
  EXPECT_EQ(errors.str(), "");
  NifFile source, big;
  ASSERT_EQ(source.Load("ShapeData/VelquinBody2016/velquinbody.nif"), NIF_OK);
  ASSERT_EQ(big.Load("GameData/meshes/actors/character/character assets/femalebody2016_1.nif"), NIF_OK);
  EXPECT_EQ(big.header.userVersion2, 100u);
  ASSERT_NE(big.FindShape("BaseShape"), nullptr);
  EXPECT_EQ(big.FindShape("BaseShape")->kind, NifBlockKind::BSTriShape);
  // Curvy weighs Breasts, Waist (inverted, at 40) and Hips in the big column: exactly the
  // vertices their data files list move.
  std::set<std::int32_t> listed;
  for (const char* data : {"Breasts", "Waist", "Hips"}) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(std::string("ShapeData/VelquinBody2016/") + data + ".mrx", bytes));
    const SliderData offsets = DecodeDiffFile(bytes);
    listed.insert(offsets.indices.begin(), offsets.indices.end());
  }
  std::vector<Vector3> before, after;
  ASSERT_TRUE(source.GetVertices("BaseShape", before));
  ASSERT_TRUE(big.GetVertices("BaseShape", after));
  ASSERT_EQ(before.size(), after.size());
  std::set<std::int32_t> moved;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i].x != after[i].x || before[i].y != after[i].y || before[i].z != after[i].z) moved.insert(std::int32_t(i));
  }
  EXPECT_FALSE(moved.empty());
  EXPECT_EQ(moved, listed);
}

TEST_F(MorphaneAppTest, CommandLineBuildNamesTheSetsShapesTheSourceLacks) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> baseShapes;
    int result;
    std::string named;
  } cases[] = {
      {{{"Body", "Torso"}, {"Hands", "Gloves"}}, 1, "none of the set's shapes \"Torso\" and \"Gloves\""},
      {{{"Body", "BaseShape"}, {"Hands", "Gloves"}}, 0, "warning: the source mesh \".\\ShapeData\\Body\\body.nif\" has no shape \"Gloves\";"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    std::filesystem::remove_all(folder.At("GameData"));
    morphane_example::Workspace workspace = BareWorkspace();
    workspace.setFiles[0].sets[0].baseShapes = c.baseShapes;
    Write(workspace);
    std::ostringstream out, errors;
    EXPECT_EQ(RunCommandLineBuild(BuildLine("VelquinBody", ""), out, errors), c.result);
    EXPECT_NE(errors.str().find(c.named), std::string::npos) << errors.str();
    EXPECT_EQ(Exists("GameData/meshes/body/femalebody_0.nif"), c.result == 0);
    EXPECT_EQ(Exists("GameData/meshes/body/femalebody_1.nif"), c.result == 0);
  }
}

}  // namespace

#include "morphane/build/body_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "morphane/nif/nif_file.h"
#include "platform/files.h"
#include "tests/morphane/build/mesh_expectations.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tools/meshgen/mesh_builder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;
namespace fs = std::filesystem;

// One slider data file as the test states it: offsets for one target under a data name.
struct Data {
  // Serves both as the stem of the .mrx file and as the key that a slider's dataNames refers to.
  std::string name;
  // Matched against the first member of a baseShapes pair, which leads to the shape; it is not
  // itself a shape name.
  std::string target;
  // Keyed by vertex index. Expected indexes its vertex list with these keys unchecked, so they
  // must stay below the shape's vertex count.
  DiffSet offsets;
};

// A failed read is recorded without stopping the test, so the caller goes on to compare whatever
// bytes came back.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

// A working folder a few levels down the temporary folder, so that a path escaping it still lands
// where the test can look; the source mesh in ShapeData\Set\body.nif and a data folder
// GameData\meshes\body that exists.
class BodyBuildTest : public ::testing::Test {
 protected:
  // Static because it runs in the constructor's initializer list, before the later members exist;
  // it needs nothing but the folder, which is built first.
  static std::string MakeWorkFolder(const TempFolder& folder) {
    folder.MakeFolder("a/b/c/work/ShapeData/Set");
    folder.MakeFolder("a/b/c/work/GameData/meshes/body");
    return folder.At("a/b/c/work");
  }

  // The relative paths in the body resolve only because inside has already been constructed by
  // then.
  BodyBuildTest() : inside(MakeWorkFolder(folder)) {
    meshgen::MeshOptions options;
    options.bodyVertices = 240;
    options.handVertices = 60;
    options.feetVertices = 40;
    // EXPECT rather than ASSERT: a fatal assertion returns from the function, which a constructor
    // does not allow.
    EXPECT_EQ(meshgen::MakeBodyMesh(options).Save("ShapeData\\Set\\body.nif"), 0);
    // The configured folders carry their own trailing backslash, while the set and output folders
    // below do not.
    input.shapeDataPath = ".\\ShapeData\\";
    input.skyrimDataPath = "GameData\\";
    input.setFolder = "Set";
    input.sourceFile = "body.nif";
    input.outputPath = "meshes\\body";
    input.outputFile = "femalebody";
    // Pairs of target and shape name. Tests that keep this map still expect BUILD_OK with the
    // Ghost entry in it.
    input.baseShapes = {{"Body", "BaseShape"}, {"HandsTarget", "Hands"}, {"Ghost", "NoSuchShape"}};
  }

  // Every data set saved as a slider data file and loaded into the store, as a set load does.
  void Load(const std::vector<Data>& data) {
    // A failing ASSERT leaves Load but not the test that called it; entries before the failing one
    // stay in both the store and loaded.
    for (const Data& d : data) {
      const std::string path = "ShapeData\\Set\\" + d.name + ".mrx";
      ASSERT_EQ(SaveDiffFile(path, d.offsets), 0);
      ASSERT_EQ(diffs.LoadSet(d.name, d.target, path), 0);
      // Expected reads this copy, so its sums never pass through the store.
      loaded.push_back(d);
    }
  }

  // Base positions plus weight x offset of every slider's data for the target, computed here.
  std::vector<Vector3> Expected(const std::string& target, const std::string& shape,
                                const std::vector<BuildSlider>& column) const {
    // Starts from the untouched source mesh, so the small and big columns are computed
    // independently of each other.
    std::vector<Vector3> vertices = ShapeVertices("ShapeData/Set/body.nif", shape);
    for (const BuildSlider& slider : column) {
      // Inversion mirrors the value around one half: 0 becomes full strength, 1 becomes no effect,
      // and 0.3 becomes 0.7.
      const double weight = slider.invert ? 1.0 - slider.value : slider.value;
      for (const std::string& name : slider.dataNames) {
        for (const Data& d : loaded) {
          // One slider may name data for several targets; just the part for the requested target
          // counts. Shapes fed by two targets therefore need a hand-made expectation.
          if (d.name != name || d.target != target) continue;
          for (const auto& [index, offset] : d.offsets) {
            // The product is taken in double and narrowed once; the comparison's tolerance absorbs
            // small rounding differences from the build.
            vertices[index].x += static_cast<float>(offset.x * weight);
            vertices[index].y += static_cast<float>(offset.y * weight);
            vertices[index].z += static_cast<float>(offset.z * weight);
          }
        }
      }
    }
    return vertices;
  }

  int Build() { return BuildBodyMeshes(input, diffs, report); }

  // Declaration order matters: inside is initialized from folder, and as members are destroyed in
  // reverse, folder outlives it.
  TempFolder folder;
  WorkingFolder inside;
  BodyBuildInput input;
  DiffStore diffs;
  BodyBuildReport report;
  std::vector<Data> loaded;
};

// Covers plain and inverted weights, one slider feeding two shapes, and data that must have no
// effect. In the small mesh, body vertex 3 moves in x by 0.5 x 0.5 from Breasts plus 1.0 x 1 from
// Wide, 1.25 in all.
TEST_F(BodyBuildTest, EachColumnShapesItsOwnMeshFromItsTargetsData) {
  Load({{"Breasts", "Body", {{3, {0.5f, 0.25f, -1.0f}}, {100, {0, 2.0f, 0}}, {239, {1, 1, 1}}}},
        {"Wide", "Body", {{3, {1.0f, 0, 0}}, {7, {0, 0, 4.0f}}}},
        {"WideHands", "HandsTarget", {{0, {0.1f, 0.2f, 0.3f}}, {59, {-2, 0, 0}}}},
        {"FeetOnly", "Feet", {{0, {9, 9, 9}}}},  // no base shape maps a target "Feet"
        {"Stray", "Body", {{5, {7, 7, 7}}}}});   // loaded but named by no slider
  // Small: Breasts at half, Wide inverted at 0 (full strength); big: Breasts full, Wide
  // inverted at 1 (no effect), and a weight beyond the trackbar's end.
  input.smallSliders = {{0.5f, false, {"Breasts"}}, {0.0f, true, {"Wide", "WideHands"}}, {0.3f, false, {"FeetOnly"}}};
  // Breasts is named by two sliders, so its weights add up to 2.5: body vertex 100 moves by 2.0 x
  // 2.5 = 5 in y. Clamping 1.5 to 1 would give 4 and fail.
  input.bigSliders = {{1.0f, false, {"Breasts"}}, {1.0f, true, {"Wide", "WideHands"}}, {1.5f, false, {"FeetOnly", "Breasts"}}};

  ASSERT_EQ(Build(), BUILD_OK);
  const std::string small = "GameData/meshes/body/femalebody_0.nif";
  const std::string big = "GameData/meshes/body/femalebody_1.nif";
  // Small comes before big, and the reported paths keep their backslashes although the test opens
  // the same files with forward slashes.
  EXPECT_EQ(report.written, (std::vector<std::string>{"GameData\\meshes\\body\\femalebody_0.nif",
                                                      "GameData\\meshes\\body\\femalebody_1.nif"}));
  ExpectSamePositions(ShapeVertices(small, "BaseShape"), Expected("Body", "BaseShape", input.smallSliders), "small body");
  // Vertex 59 is the last of the 60 hand vertices, so this also covers an offset at the end of the
  // shape.
  ExpectSamePositions(ShapeVertices(small, "Hands"), Expected("HandsTarget", "Hands", input.smallSliders), "small hands");
  ExpectSamePositions(ShapeVertices(big, "BaseShape"), Expected("Body", "BaseShape", input.bigSliders), "big body");
  ExpectSamePositions(ShapeVertices(big, "Hands"), Expected("HandsTarget", "Hands", input.bigSliders), "big hands");
  // No target names the feet: they keep the source positions.
  ExpectSamePositions(ShapeVertices(big, "Feet"), ShapeVertices("ShapeData/Set/body.nif", "Feet"), "feet");
  // The offsets really moved something (the expectation is not the source itself).
  EXPECT_NE(ShapeVertices(big, "BaseShape")[100].y, ShapeVertices("ShapeData/Set/body.nif", "BaseShape")[100].y);
}

// A plain 0 and an inverted 1 both give weight 0. Comparing bytes rather than positions also
// demands that loading and saving change nothing else in the file.
TEST_F(BodyBuildTest, ZeroWeightsReproduceTheSourceFile) {
  Load({{"Breasts", "Body", {{3, {0.5f, 0.25f, -1.0f}}}}});
  input.smallSliders = {{0.0f, false, {"Breasts"}}};
  input.bigSliders = {{1.0f, true, {"Breasts"}}};
  ASSERT_EQ(Build(), BUILD_OK);
  const auto source = ReadBytes("ShapeData/Set/body.nif");
  EXPECT_EQ(ReadBytes("GameData/meshes/body/femalebody_0.nif"), source);
  EXPECT_EQ(ReadBytes("GameData/meshes/body/femalebody_1.nif"), source);
}

// Vertex 10 receives an offset from each target, so a build that let the second target replace the
// first would lose the x shift. Vertices 11 and 12 are each moved by one target.
TEST_F(BodyBuildTest, TwoTargetsOnOneShapeAddUp) {
  input.baseShapes = {{"BodyA", "BaseShape"}, {"BodyB", "BaseShape"}};
  Load({{"A", "BodyA", {{10, {1, 0, 0}}, {11, {0, 1, 0}}}}, {"B", "BodyB", {{10, {0, 0, 2}}, {12, {3, 0, 0}}}}});
  input.smallSliders = {{1.0f, false, {"A"}}, {1.0f, false, {"B"}}};
  input.bigSliders = input.smallSliders;
  ASSERT_EQ(Build(), BUILD_OK);
  // Written out by hand because Expected handles a single target.
  std::vector<Vector3> expected = ShapeVertices("ShapeData/Set/body.nif", "BaseShape");
  expected[10].x += 1;
  expected[10].z += 2;
  expected[11].y += 1;
  expected[12].x += 3;
  ExpectSamePositions(ShapeVertices("GameData/meshes/body/femalebody_1.nif", "BaseShape"), expected, "sum");
}

// A source read ahead is built from once, as the file was when it was read; only for its own path.
TEST_F(BodyBuildTest, ASourceReadAheadIsTheSourceOfTheNextBuildOfItsPath) {
  Load({{"Breasts", "Body", {{3, {0.5f, 0.25f, -1.0f}}, {100, {0, 2.0f, 0}}}}});
  input.smallSliders = {{0.5f, false, {"Breasts"}}};
  input.bigSliders = {{1.0f, false, {"Breasts"}}};
  const std::string small = "GameData/meshes/body/femalebody_0.nif";
  const std::string big = "GameData/meshes/body/femalebody_1.nif";
  ASSERT_EQ(Build(), BUILD_OK);
  const std::vector<std::uint8_t> firstSmall = ReadBytes(small), firstBig = ReadBytes(big);
  const std::string source = ".\\ShapeData\\Set\\body.nif";

  input.source = std::make_shared<SourceMeshes>();
  ReadSourceMeshes(source, *input.source);
  ASSERT_EQ(input.source->result, NIF_OK);
  meshgen::MeshOptions other;
  other.bodyVertices = 300;
  ASSERT_EQ(meshgen::MakeBodyMesh(other).Save("ShapeData\\Set\\body.nif"), 0);
  ASSERT_EQ(Build(), BUILD_OK);
  EXPECT_EQ(ReadBytes(small), firstSmall);
  EXPECT_EQ(ReadBytes(big), firstBig);

  // Taken: the next build reads the file, as a build with nothing read ahead does.
  ASSERT_EQ(Build(), BUILD_OK);
  const std::vector<std::uint8_t> secondSmall = ReadBytes(small), secondBig = ReadBytes(big);
  EXPECT_NE(secondSmall, firstSmall);
  input.source.reset();
  ASSERT_EQ(Build(), BUILD_OK);
  EXPECT_EQ(ReadBytes(small), secondSmall);
  EXPECT_EQ(ReadBytes(big), secondBig);

  // Read ahead from another path: not used.
  folder.WriteBytes("a/b/c/work/ShapeData/Set/first.nif", firstSmall);
  input.source = std::make_shared<SourceMeshes>();
  ReadSourceMeshes("ShapeData\\Set\\first.nif", *input.source);
  ASSERT_EQ(Build(), BUILD_OK);
  EXPECT_EQ(ReadBytes(small), secondSmall);

  // A read ahead that failed is the build's failure.
  input.source = std::make_shared<SourceMeshes>();
  ReadSourceMeshes(".\\ShapeData\\Set\\absent.nif", *input.source);
  input.sourceFile = "absent.nif";
  folder.WriteBytes("a/b/c/work/ShapeData/Set/absent.nif", firstSmall);
  EXPECT_EQ(Build(), BUILD_SOURCE_UNREADABLE);
  EXPECT_EQ(report.failedPath, ".\\ShapeData\\Set\\absent.nif");
}

// The configured folders are not created by the fixture, so the build can succeed only if it
// ignores both of them. With no sliders set, the source shape is simply written out under the
// output names.
TEST_F(BodyBuildTest, ControlWritesToTheCurrentFolderWhateverTheConfiguredPaths) {
  input.toCurrentFolder = true;
  input.skyrimDataPath = "C:\\Nowhere\\Data\\";
  input.outputPath = "meshes\\does\\not\\exist";
  ASSERT_EQ(Build(), BUILD_OK);
  EXPECT_TRUE(fs::exists("femalebody_0.nif"));
  EXPECT_TRUE(fs::exists("femalebody_1.nif"));
  EXPECT_FALSE(fs::exists("GameData/meshes/body/femalebody_0.nif"));
}

TEST_F(BodyBuildTest, SourceThatCannotBeReadGivesOneAndWritesNothing) {
  struct Case {
    std::string what;
    std::vector<std::uint8_t> bytes;  // empty: no file at all
  } cases[] = {
      {"missing", {}},
      {"malformed", {'N', 'o', 't', ' ', 'a', ' ', 'm', 'e', 's', 'h'}},
  };
  for (const auto& c : cases) {
    // In the second round there is nothing left to remove; fs::remove then returns false instead
    // of throwing.
    fs::remove("ShapeData/Set/body.nif");
    if (!c.bytes.empty()) folder.WriteBytes("a/b/c/work/ShapeData/Set/body.nif", c.bytes);
    EXPECT_EQ(Build(), BUILD_SOURCE_UNREADABLE) << c.what;
    EXPECT_EQ(report.failedPath, ".\\ShapeData\\Set\\body.nif");
    EXPECT_TRUE(fs::is_empty("GameData/meshes/body")) << c.what;
  }
}

TEST_F(BodyBuildTest, ASourceWithNoneOfTheSetsShapesGivesOneAndWritesNothing) {
  // Targets of a set selected before may still map shapes the source has; the set's own count.
  input.setShapes = {"NoSuchShape", "Hands ", "NoSuchShape", "basesHAPE"};
  EXPECT_EQ(Build(), BUILD_SOURCE_UNREADABLE);
  EXPECT_TRUE(report.noShapeFound);
  EXPECT_EQ(report.missingShapes, (std::vector<std::string>{"NoSuchShape", "Hands ", "basesHAPE"}));
  EXPECT_EQ(report.failedPath, ".\\ShapeData\\Set\\body.nif");
  EXPECT_TRUE(report.written.empty());
  EXPECT_TRUE(fs::is_empty("GameData/meshes/body"));
}

TEST_F(BodyBuildTest, ASourceWithSomeOfTheSetsShapesBuildsAndNamesTheMissingOnes) {
  Load({{"Breasts", "Body", {{3, {0.5f, 0.25f, -1.0f}}}}});
  input.smallSliders = {{1.0f, false, {"Breasts"}}};
  input.setShapes = {"BaseShape", "NoSuchShape", "Hands"};
  ASSERT_EQ(Build(), BUILD_OK);
  EXPECT_FALSE(report.noShapeFound);
  EXPECT_EQ(report.missingShapes, std::vector<std::string>{"NoSuchShape"});
  ExpectSamePositions(ShapeVertices("GameData/meshes/body/femalebody_0.nif", "BaseShape"),
                      Expected("Body", "BaseShape", input.smallSliders), "small body");
}

// The build does not create the folder, and it stops at the first failed save: the small mesh is
// the one reported and written stays empty.
TEST_F(BodyBuildTest, MissingOutputFolderGivesFourWithoutTryingTheBigMesh) {
  input.outputPath = "meshes\\absent";
  EXPECT_EQ(Build(), BUILD_SAVE_FAILED);
  EXPECT_EQ(report.failedPath, "GameData\\meshes\\absent\\femalebody_0.nif");
  EXPECT_TRUE(report.written.empty());
  EXPECT_FALSE(fs::exists("GameData/meshes/absent"));
}

// Both meshes are written to temporary files before either replaces its old file.
TEST_F(BodyBuildTest, BigMeshThatCannotBeWrittenGivesFourAndLeavesTheOldSmallOne) {
  const std::vector<std::uint8_t> old(64, 0x47);
  folder.WriteBytes("a/b/c/work/GameData/meshes/body/femalebody_0.nif", old);
  folder.MakeFolder("a/b/c/work/GameData/meshes/body/femalebody_1.nif");  // a folder where the file goes
  EXPECT_EQ(Build(), BUILD_SAVE_FAILED);
  EXPECT_TRUE(report.written.empty());
  EXPECT_EQ(report.failedPath, "GameData\\meshes\\body\\femalebody_1.nif");
  EXPECT_EQ(ReadBytes("GameData/meshes/body/femalebody_0.nif"), old);
  EXPECT_TRUE(fs::is_directory("GameData/meshes/body/femalebody_1.nif"));
  EXPECT_EQ(std::distance(fs::directory_iterator("GameData/meshes/body"), fs::directory_iterator()), 2);
}

// A mod manager's link out of the data folder is not written through.
TEST_F(BodyBuildTest, AnOutputFolderLinkedOutOfTheDataFolderGivesFourAndWritesNothingThere) {
  folder.MakeFolder("elsewhere");
  fs::remove("GameData/meshes/body");
  fs::create_directory_symlink(folder.At("elsewhere"), "GameData/meshes/body");
  EXPECT_EQ(Build(), BUILD_SAVE_FAILED);
  EXPECT_TRUE(report.outputLeavesRoot);
  EXPECT_EQ(report.failedPath, "GameData\\meshes\\body\\femalebody_0.nif");
  EXPECT_TRUE(fs::is_empty(folder.At("elsewhere")));
}

TEST_F(BodyBuildTest, SaveCutShortIsAFailureAndKeepsTheGoodFiles) {
  const std::vector<std::uint8_t> good(64, 0x47);
  folder.WriteBytes("a/b/c/work/GameData/meshes/body/femalebody_0.nif", good);
  folder.WriteBytes("a/b/c/work/GameData/meshes/body/femalebody_1.nif", good);
  int result = 0;
  {
    test_support::FileSizeLimit limit(4096);  // the source mesh is several times larger
    result = Build();
  }
  EXPECT_EQ(result, BUILD_SAVE_FAILED);
  EXPECT_EQ(report.failedPath, "GameData\\meshes\\body\\femalebody_0.nif");
  EXPECT_EQ(ReadBytes("GameData/meshes/body/femalebody_0.nif"), good);
  EXPECT_EQ(ReadBytes("GameData/meshes/body/femalebody_1.nif"), good);
  // Nothing half-written is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator("GameData/meshes/body"), fs::directory_iterator()), 2);
}

TEST_F(BodyBuildTest, HostileOutputPathsFailWithFourAndWriteNothing) {
  struct Case {
    bool toCurrentFolder;
    std::string outputPath, outputFile;
  } cases[] = {
      {false, "..\\..", "escaped"},
      {false, "meshes\\..\\..", "escaped"},
      {false, "meshes\\body", "..\\..\\..\\escaped"},
      {false, "C:\\", "escaped"},
      {true, "meshes\\body", "..\\escaped"},
  };
  for (const auto& c : cases) {
    input.toCurrentFolder = c.toCurrentFolder;
    input.outputPath = c.outputPath;
    input.outputFile = c.outputFile;
    EXPECT_EQ(Build(), BUILD_SAVE_FAILED) << c.outputPath << " " << c.outputFile;
    EXPECT_TRUE(report.outputRefused) << c.outputPath << " " << c.outputFile;
    EXPECT_TRUE(report.written.empty());
  }
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename().string().find("escaped"), std::string::npos) << entry.path();
  }
}

TEST_F(BodyBuildTest, AbsoluteLookingOutputPathsAreWrittenBelowTheirFolder) {
  const std::string top = folder.path().substr(1);  // the test folder without its leading "/"
  folder.MakeFolder("a/b/c/work/GameData/" + top);
  folder.MakeFolder("a/b/c/work/" + top);
  struct Case {
    bool toCurrentFolder;
    std::string outputPath, outputFile, written;
  } cases[] = {
      {false, folder.path(), "below", "GameData/" + top + "/below_0.nif"},
      {false, "\\" + top, "below", "GameData/" + top + "/below_0.nif"},
      {true, "meshes\\body", folder.path() + "/below", top + "/below_0.nif"},
  };
  for (const auto& c : cases) {
    fs::remove(folder.At("a/b/c/work/" + c.written));
    input.toCurrentFolder = c.toCurrentFolder;
    input.outputPath = c.outputPath;
    input.outputFile = c.outputFile;
    EXPECT_EQ(Build(), BUILD_OK) << c.outputPath << " " << c.outputFile;
    EXPECT_TRUE(fs::exists(folder.At("a/b/c/work/" + c.written))) << c.written;
    EXPECT_FALSE(fs::exists(folder.At("below_0.nif")));
  }
}

}  // namespace

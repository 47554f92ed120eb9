#include "morphane/build/slider_data_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "morphane/nif/nif_file.h"
#include "morphane/sliders/diff_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/morphane/nif/bs_positions.h"
#include "tests/support/temp_folder.h"
#include "tools/meshgen/mesh_builder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;
namespace fs = std::filesystem;

meshgen::MeshOptions SmallBody() {
  meshgen::MeshOptions options;
  options.bodyVertices = 400;
  options.handVertices = 50;  // another vertex count than the body: never compared
  options.feetVertices = 0;
  return options;
}

// The offsets copy - body for vertices more than 0.0001 away, computed from meshgen's own
// positions rather than by the shape comparison under test.
DiffSet ExpectedOffsets(const meshgen::MeshOptions& options, const meshgen::DeformedCopy& copy) {
  NifFile body = meshgen::MakeBodyMesh(options);
  std::vector<Vector3> base;
  body.GetVertices(options.bodyName, base);
  const std::vector<Vector3> moved = meshgen::DeformedPositions(options, copy);
  DiffSet offsets;
  // Indexes moved by the size of base, so the copy passed in must have at least as many vertices
  // as the body.
  for (std::size_t i = 0; i < base.size(); ++i) {
    const Vector3 d{moved[i].x - base[i].x, moved[i].y - base[i].y, moved[i].z - base[i].z};
    // One axis over the limit keeps the whole offset, small parts included: (0.0002, 0.00005, 0)
    // is stored as it stands, while (0.0001, 0, 0) in exact terms would not pass the strict
    // comparison.
    if (std::fabs(d.x) > 0.0001 || std::fabs(d.y) > 0.0001 || std::fabs(d.z) > 0.0001) {
      offsets[static_cast<std::int32_t>(i)] = d;
    }
  }
  return offsets;
}

// Lists one level and includes subfolders by name. A set makes the result independent of directory
// order; a missing folder throws and so fails the test.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

void ExpectSameOffsets(const SliderData& actual, const DiffSet& expected, const std::string& what) {
  ASSERT_EQ(actual.indices.size(), expected.size()) << what;
  for (const auto& [index, offset] : expected) {
    const Vector3* found = FindOffset(actual, index);
    ASSERT_NE(found, nullptr) << what << " vertex " << index;
    EXPECT_NEAR(found->x, offset.x, 1e-6) << what;
    EXPECT_NEAR(found->y, offset.y, 1e-6) << what;
    EXPECT_NEAR(found->z, offset.z, 1e-6) << what;
  }
}

TEST(SliderDataGenerator, OneFilePerComparableCopyInGenerateOutput) {
  // Meshes of both editions: NiTriShape shapes, and skinned BSTriShape shapes in skin partitions.
  for (bool bsTriShapes : {false, true}) {
    SCOPED_TRACE(bsTriShapes);
    TempFolder folder;
    WorkingFolder inside(folder.path());
    meshgen::MeshOptions options = SmallBody();
    options.bsTriShapes = bsTriShapes;
    const std::vector<meshgen::DeformedCopy> copies = {
        {"Breasts", 0.4f, {0, 0.1f, 0}, 0.6f, 0.8f, 0},
        {"Same", 0.0f, {}, 0.0f, 1.0f, 0},               // identical to the body: count 0
        {"OneMore", 0.2f, {}, 0.0f, 1.0f, 1},            // another vertex count: no file
        {"Belly", 0.3f, {}, 0.45f, 0.6f, 0},
        {"Belly", 0.9f, {}, 0.0f, 1.0f, 0},              // same name again: written from the first
        {options.bodyName, 0.5f, {}, 0.0f, 1.0f, 0},     // a second base shape: skipped
    };
    ASSERT_EQ(meshgen::MakeDeformedCopies(options, copies).Save("gen.nif"), 0);

    GenerateSliderData("gen.nif", options.bodyName);

    EXPECT_EQ(FilesIn(folder.At("GenerateOutput")), (std::set<std::string>{"Breasts.mrx", "Same.mrx", "Belly.mrx"}));
    EXPECT_EQ(folder.ReadBytes("GenerateOutput/Same.mrx"), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    const SliderData breasts = DecodeDiffFile(folder.ReadBytes("GenerateOutput/Breasts.mrx"));
    EXPECT_FALSE(breasts.indices.empty());
    ExpectSameOffsets(breasts, ExpectedOffsets(options, copies[0]), "Breasts");
    ExpectSameOffsets(DecodeDiffFile(folder.ReadBytes("GenerateOutput/Belly.mrx")), ExpectedOffsets(options, copies[3]),
                      "Belly");
  }
}

TEST(SliderDataGenerator, ARealMeshOfThe2016EditionGivesTheOffsetsBetweenItsShapes) {
  const std::string real = std::string(REAL_DATA_DIR) + "/nif-se/steeldagger.nif";
  if (!fs::exists(real)) GTEST_SKIP() << "no real mesh at " << real;
  TempFolder folder;
  WorkingFolder inside(folder.path());
  GenerateSliderData(real, "EdgeBlood");
  // Of the other three shapes only EdgeBlood01 has EdgeBlood's vertex count.
  EXPECT_EQ(FilesIn(folder.At("GenerateOutput")), std::set<std::string>{"EdgeBlood01.mrx"});

  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(platform::ReadWholeFile(real, bytes));
  std::vector<nif_test::ShapePositions> shapes;
  ASSERT_TRUE(nif_test::FindBSPositions(bytes, shapes));
  auto positions = [&](const std::string& name) {
    std::vector<Vector3> list;
    for (const auto& shape : shapes) {
      if (shape.name != name || shape.copies.empty()) continue;
      for (std::size_t i = 0; i < shape.copies[0].offsets.size(); ++i) {
        float xyz[3];
        nif_test::ReadPosition(bytes, shape.copies[0], i, xyz);
        list.push_back({xyz[0], xyz[1], xyz[2]});
      }
      break;
    }
    return list;
  };
  const std::vector<Vector3> base = positions("EdgeBlood");
  const std::vector<Vector3> copy = positions("EdgeBlood01");
  ASSERT_EQ(base.size(), copy.size());
  DiffSet expected;
  for (std::size_t i = 0; i < base.size(); ++i) {
    const Vector3 d{copy[i].x - base[i].x, copy[i].y - base[i].y, copy[i].z - base[i].z};
    if (std::fabs(d.x) > 0.0001 || std::fabs(d.y) > 0.0001 || std::fabs(d.z) > 0.0001) {
      expected[static_cast<std::int32_t>(i)] = d;
    }
  }
  EXPECT_FALSE(expected.empty());
  ExpectSameOffsets(DecodeDiffFile(folder.ReadBytes("GenerateOutput/EdgeBlood01.mrx")), expected, "EdgeBlood01");
}

// Working one level below the temporary root gives ..\escaped a place to land where the test can
// see it. The folder sub exists beforehand, so a nested name could not fail merely for want of a
// directory.
TEST(SliderDataGenerator, ShapeNamesThatLeaveTheFolderAreSkipped) {
  TempFolder folder;
  folder.MakeFolder("work/GenerateOutput/sub");
  WorkingFolder inside(folder.At("work"));
  const meshgen::MeshOptions options = SmallBody();
  std::vector<meshgen::DeformedCopy> copies;
  for (const char* name : {"..", "..\\escaped", "../escaped", "sub\\nested", "sub/nested", "C:escaped",
                           "/tmp/escaped", "Fine"}) {
    // The copies differ from one another only in name, so the name alone decides which are
    // written; Fine shows that the refused ones do not stop the run.
    copies.push_back({name, 0.2f, {}, 0.0f, 1.0f, 0});
  }
  ASSERT_EQ(meshgen::MakeDeformedCopies(options, copies).Save("gen.nif"), 0);

  GenerateSliderData("gen.nif", options.bodyName);

  EXPECT_EQ(FilesIn(folder.At("work/GenerateOutput")), (std::set<std::string>{"Fine.mrx", "sub"}));
  EXPECT_TRUE(fs::is_empty(folder.At("work/GenerateOutput/sub")));
  // The root must still hold nothing but work, which catches names that climb two levels.
  EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{"work"});
  EXPECT_FALSE(fs::exists("/tmp/escaped.mrx"));
}

// Shape names are in the program's code page (936) in the mesh; 头 (CD B7) is also valid UTF-8
// there, 胸 (D0 D8) is not. Both name their files as text, in UTF-8 on disk.
TEST(SliderDataGenerator, ShapeNamesInTheCodePageNameTheirFilesInUtf8) {
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  TempFolder folder;
  WorkingFolder inside(folder.path());
  meshgen::MeshOptions options = SmallBody();
  options.bodyName = "身体";
  const std::vector<meshgen::DeformedCopy> copies{{"头", 0.2f, {}, 0.6f, 1.0f, 0}, {"胸", 0.3f, {}, 0.5f, 0.8f, 0}};
  ASSERT_EQ(meshgen::MakeDeformedCopies(options, copies).Save("gen.nif"), 0);
  const std::string mesh = folder.ReadText("gen.nif");
  for (const char* inCodePage : {"\xCD\xB7", "\xD0\xD8", "\xC9\xED\xCC\xE5"}) {
    EXPECT_NE(mesh.find(inCodePage), std::string::npos) << "the mesh holds the names in the code page";
  }

  GenerateSliderData("gen.nif", "身体");

  EXPECT_EQ(FilesIn(folder.At("GenerateOutput")), (std::set<std::string>{"头.mrx", "胸.mrx"}));
  ExpectSameOffsets(DecodeDiffFile(folder.ReadBytes("GenerateOutput/头.mrx")), ExpectedOffsets(options, copies[0]), "头");
  ExpectSameOffsets(DecodeDiffFile(folder.ReadBytes("GenerateOutput/胸.mrx")), ExpectedOffsets(options, copies[1]), "胸");
  platform::SetAnsiCodePage(platform::CP_WESTERN);
}

// Each case gets a fresh folder, so a GenerateOutput left by the first cannot satisfy the second.
TEST(SliderDataGenerator, NothingComparableStillCreatesTheFolder) {
  struct Case {
    std::string what;
    bool writeMesh;
    std::string baseName;
  } cases[] = {
      {"no generator file", false, "BaseShape"},
      {"no shape of the base name", true, "NoSuchBase"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WorkingFolder inside(folder.path());
    if (c.writeMesh) {
      ASSERT_EQ(meshgen::MakeDeformedCopies(SmallBody(), {{"Breasts", 0.4f, {}, 0.6f, 0.8f, 0}}).Save("gen.nif"), 0);
    }
    GenerateSliderData("gen.nif", c.baseName);
    ASSERT_TRUE(fs::is_directory(folder.At("GenerateOutput"))) << c.what;
    EXPECT_TRUE(fs::is_empty(folder.At("GenerateOutput"))) << c.what;
  }
}

TEST(SliderDataGenerator, ExistingFileIsReplaced) {
  TempFolder folder;
  WorkingFolder inside(folder.path());
  // Longer than the new contents, so writing over the start without truncating, or appending,
  // would leave extra bytes behind.
  folder.WriteText("GenerateOutput/Same.mrx", "old contents, longer than four bytes");
  const meshgen::MeshOptions options = SmallBody();
  ASSERT_EQ(meshgen::MakeDeformedCopies(options, {{"Same", 0.0f, {}, 0.0f, 1.0f, 0}}).Save("gen.nif"), 0);
  GenerateSliderData("gen.nif", options.bodyName);
  EXPECT_EQ(folder.ReadBytes("GenerateOutput/Same.mrx"), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

}  // namespace

// The body build on a real skinned body of the 2016 edition, checked through a decoding of the
// written files that does not use the library's reader.
#include <gtest/gtest.h>

#include <filesystem>

#include "morphane/build/body_build.h"
#include "platform/files.h"
#include "tests/morphane/nif/bs_positions.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
const std::string REAL_FEET = std::string(REAL_DATA_DIR) + "/nif-se/femalefeet_1.nif";
const char* const FEET = "FootFemale_Big";

struct Data {
  std::string name;
  DiffSet offsets;
};

// The feet's positions in `path`, from the only copy the file holds (the skin partition's).
std::vector<Vector3> DecodedFeet(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
  std::vector<nif_test::ShapePositions> shapes;
  EXPECT_TRUE(nif_test::FindBSPositions(bytes, shapes));
  std::vector<Vector3> positions;
  if (shapes.size() != 1 || shapes[0].name != FEET || shapes[0].copies.size() != 1) {
    ADD_FAILURE() << path << " does not hold the feet as one skinned shape";
    return positions;
  }
  for (std::size_t i = 0; i < shapes[0].copies[0].offsets.size(); ++i) {
    float xyz[3];
    nif_test::ReadPosition(bytes, shapes[0].copies[0], i, xyz);
    positions.push_back({xyz[0], xyz[1], xyz[2]});
  }
  return positions;
}

std::vector<Vector3> BasePlusWeightedOffsets(std::vector<Vector3> base, const std::vector<Data>& data,
                                             const std::vector<BuildSlider>& column) {
  for (const BuildSlider& slider : column) {
    const double weight = slider.invert ? 1.0 - slider.value : slider.value;
    for (const std::string& name : slider.dataNames) {
      for (const Data& d : data) {
        if (d.name != name) continue;
        for (const auto& [index, offset] : d.offsets) {
          base[index].x = float(base[index].x + weight * offset.x);
          base[index].y = float(base[index].y + weight * offset.y);
          base[index].z = float(base[index].z + weight * offset.z);
        }
      }
    }
  }
  return base;
}

void ExpectNear(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << what << " vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << what << " vertex " << i;
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4) << what << " vertex " << i;
  }
}

}  // namespace

TEST(BodyBuildSE, ASkinnedBodyGetsBasePlusWeightedOffsetsInItsSkinPartition) {
  if (!fs::exists(REAL_FEET)) GTEST_SKIP() << "no real mesh at " << REAL_FEET;
  test_support::TempFolder folder;
  folder.MakeFolder("ShapeData/Feet");
  folder.MakeFolder("GameData/meshes/feet");
  fs::copy_file(REAL_FEET, folder.At("ShapeData/Feet/feet.nif"));
  test_support::WorkingFolder inside(folder.path());

  const std::vector<Data> data = {
      {"Arch", {{0, {0.5f, -0.25f, 1.0f}}, {5, {0, 0, -2}}, {100, {1.5f, 0, 0}}, {217, {-1, -1, -1}}}},
      {"Toes", {{5, {0.125f, 0.125f, 0}}, {50, {0, 3, 0}}}},
  };
  DiffStore diffs;
  for (const Data& d : data) {
    const std::string path = "ShapeData\\Feet\\" + d.name + ".mrx";
    ASSERT_EQ(SaveDiffFile(path, d.offsets), 0);
    ASSERT_EQ(diffs.LoadSet(d.name, "FeetTarget", path), 0);
  }
  BodyBuildInput input;
  input.shapeDataPath = ".\\ShapeData\\";
  input.skyrimDataPath = "GameData\\";
  input.setFolder = "Feet";
  input.sourceFile = "feet.nif";
  input.outputPath = "meshes\\feet";
  input.outputFile = "feet";
  input.baseShapes = {{"FeetTarget", FEET}};
  input.setShapes = {FEET};
  input.smallSliders = {{0.5f, false, {"Arch"}}, {0.25f, true, {"Toes"}}};
  input.bigSliders = {{1.0f, false, {"Arch", "Toes"}}};
  BodyBuildReport report;
  ASSERT_EQ(BuildBodyMeshes(input, diffs, report), BUILD_OK);
  EXPECT_TRUE(report.missingShapes.empty());

  const std::vector<Vector3> base = DecodedFeet("ShapeData/Feet/feet.nif");
  ASSERT_EQ(base.size(), 218u);
  ExpectNear(DecodedFeet("GameData/meshes/feet/feet_0.nif"), BasePlusWeightedOffsets(base, data, input.smallSliders), "small");
  const std::vector<Vector3> big = DecodedFeet("GameData/meshes/feet/feet_1.nif");
  ExpectNear(big, BasePlusWeightedOffsets(base, data, input.bigSliders), "big");
  EXPECT_NE(big[50].y, base[50].y);  // the offsets moved something
}

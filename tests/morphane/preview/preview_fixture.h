#pragma once
// A source mesh and slider data as a set load leaves them, and a check that positions are the
// build's own, for the preview's tests.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "morphane/nif/nif_file.h"
#include "morphane/preview/body_vertex_model.h"
#include "tests/support/temp_folder.h"
#include "tools/meshgen/mesh_builder.h"

namespace preview_test {

using test_support::TempFolder;
using test_support::WorkingFolder;

// Offsets with many significant bits on every vertex of a stretch, so that any change in the order
// or kind of float operations shows in the result.
inline DiffSet Offsets(int first, int count, float scale) {
  DiffSet set;
  for (int i = first; i < first + count; ++i) {
    const float f = static_cast<float>(i);
    set[i] = {scale * 0.1234567f * (f + 0.3f), -scale * 0.0765431f * (f + 1.7f), scale * 0.0031415f * f};
  }
  return set;
}

inline bool SameBits(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

// A source mesh and slider data as a set load leaves them: two targets on the body (their offsets
// add up), one on the hands, one on a shape the mesh lacks, a data name bound to another target,
// offsets past the end of a shape, an inverted slider and a slider with two data names.
// The parameter picks the edition: false the 2011 one's triangle shapes, true the 2016 one's
// skinned BSTriShape shapes.
class BodyVertexModelTest : public ::testing::TestWithParam<bool> {
 protected:
  BodyVertexModelTest() : inside(folder.path()) {
    folder.MakeFolder("ShapeData/Set");
    folder.MakeFolder("out");
    meshgen::MeshOptions options;
    options.bodyVertices = 300;
    options.handVertices = 80;
    options.feetVertices = 50;
    options.bsTriShapes = GetParam();
    EXPECT_EQ(meshgen::MakeBodyMesh(options).Save("ShapeData\\Set\\body.nif"), 0);
    EXPECT_EQ(source.Load("ShapeData\\Set\\body.nif"), 0);
    baseShapes = {{"Body", "BaseShape"}, {"BodyExtra", "BaseShape"}, {"Ghost", "NoSuchShape"}, {"Hands", "Hands"}};
    Load("Chest", "Body", Offsets(40, 120, 1.0f));
    Load("Belly", "BodyExtra", Offsets(100, 150, -0.7f));
    Load("Palm", "Hands", Offsets(20, 70, 2.5f));  // runs past the hands' 80 vertices
    Load("Lost", "Ghost", Offsets(0, 300, 1.0f));
    Load("Elsewhere", "Hands", Offsets(0, 300, 3.0f));  // named by a body slider only
    small = {{0.37f, false, {"Chest"}}, {0.5f, true, {"Belly", "Palm"}}, {0.81f, false, {"Elsewhere", "Lost"}},
             {0.13f, false, {"Chest", "Chest"}}};
    big = small;
    for (BuildSlider& slider : big) slider.value = 1.0f - slider.value * 0.6f;
  }

  void Load(const std::string& name, const std::string& target, const DiffSet& offsets) {
    const std::string path = "ShapeData\\Set\\" + name + ".mrx";
    ASSERT_EQ(SaveDiffFile(path, offsets), 0);
    ASSERT_EQ(diffs.LoadSet(name, target, path), 0);
  }

  // The build's own output for the sliders, compared bit for bit with the model's positions.
  void ExpectModelIsTheBuild(const BodyVertexModel& model) {
    BodyBuildInput input;
    input.shapeDataPath = ".\\ShapeData\\";
    input.setFolder = "Set";
    input.sourceFile = "body.nif";
    input.outputFile = "out\\body";
    input.toCurrentFolder = true;
    input.baseShapes = baseShapes;
    input.smallSliders = model.smallSliders;
    input.bigSliders = model.bigSliders;
    BodyBuildReport report;
    ASSERT_EQ(BuildBodyMeshes(input, diffs, report), BUILD_OK);
    for (auto [column, file] : {std::pair{BodyColumn::Small, "out/body_0.nif"}, std::pair{BodyColumn::Big, "out/body_1.nif"}}) {
      NifFile written;
      ASSERT_EQ(written.Load(file), 0);
      for (std::size_t s = 0; s < model.shapes.size(); ++s) {
        std::vector<Vector3> expected;
        ASSERT_TRUE(written.GetVertices(model.shapes[s].name, expected));
        EXPECT_TRUE(SameBits(model.Positions(s, column), expected)) << file << " " << model.shapes[s].name;
      }
    }
  }

  TempFolder folder;
  WorkingFolder inside;
  NifFile source;
  DiffStore diffs;
  std::map<std::string, std::string> baseShapes;
  std::vector<BuildSlider> small;
  std::vector<BuildSlider> big;
};

inline std::string EditionName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Edition2016" : "Edition2011";
}

}  // namespace preview_test

#include "morphane/preview/body_vertex_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/morphane/preview/preview_fixture.h"

namespace {

using preview_test::BodyVertexModelTest;
using preview_test::SameBits;

TEST_P(BodyVertexModelTest, HoldsTheShapesOfTheTargetsOnceEach) {
  BodyVertexModel model;
  model.Build(source, baseShapes, small, big, diffs);
  ASSERT_EQ(model.shapes.size(), 2u);
  EXPECT_EQ(model.shapes[0].name, "BaseShape");
  EXPECT_EQ(model.shapes[1].name, "Hands");
}

TEST_P(BodyVertexModelTest, BuiltPositionsAreWhatTheBuildWrites) {
  BodyVertexModel model;
  model.Build(source, baseShapes, small, big, diffs);
  ExpectModelIsTheBuild(model);
}

TEST_P(BodyVertexModelTest, DraggedSlidersStayWhatTheBuildWrites) {
  BodyVertexModel model;
  model.Build(source, baseShapes, small, big, diffs);
  // A drag goes through many positions; every step recomputes only the slider's vertices.
  for (int position = 0; position <= 100; position += 7) {
    model.SetValue(BodyColumn::Small, 0, static_cast<float>(position) / 100.0f);
    model.SetValue(BodyColumn::Big, 1, static_cast<float>(100 - position) / 100.0f);
  }
  model.SetValue(BodyColumn::Small, 3, 1.5f);
  model.SetValue(BodyColumn::Big, 2, -0.2f);
  EXPECT_FLOAT_EQ(model.smallSliders[0].value, 0.98f);
  ExpectModelIsTheBuild(model);
}

TEST_P(BodyVertexModelTest, MoveReportsTheRangeItRecomputedAndLeavesTheOtherColumn) {
  BodyVertexModel model;
  model.Build(source, baseShapes, small, big, diffs);
  const std::vector<Vector3> bigBefore = model.Positions(0, BodyColumn::Big);
  const std::vector<Vector3> smallBefore = model.Positions(0, BodyColumn::Small);
  const std::vector<ChangedRange> changed = model.SetValue(BodyColumn::Small, 0, 0.9f);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].shape, 0u);
  EXPECT_EQ(changed[0].begin, 40u);
  EXPECT_EQ(changed[0].end, 160u);
  EXPECT_TRUE(SameBits(model.Positions(0, BodyColumn::Big), bigBefore));
  const std::vector<Vector3>& after = model.Positions(0, BodyColumn::Small);
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool moved = std::memcmp(&after[i], &smallBefore[i], sizeof(Vector3)) != 0;
    EXPECT_EQ(moved, i >= 40 && i < 160) << i;
  }
  // Slider 2's data reaches only the hands (its other name is bound to a shape the mesh lacks).
  const std::vector<ChangedRange> hands = model.SetValue(BodyColumn::Small, 2, 0.1f);
  ASSERT_EQ(hands.size(), 1u);
  EXPECT_EQ(hands[0].shape, 1u);
  EXPECT_EQ(hands[0].begin, 0u);
  EXPECT_EQ(hands[0].end, 80u);
  EXPECT_TRUE(model.SetValue(BodyColumn::Small, 7, 0.1f).empty());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, BodyVertexModelTest, ::testing::Bool(), preview_test::EditionName);

}  // namespace

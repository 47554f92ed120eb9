#include "morphane/preview/vertex_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct NormalCase {
  std::string what;
  std::vector<Vector3> positions;
  std::vector<Triangle> triangles;
  std::vector<Vector3> expected;
};

const float R = 1.0f / std::sqrt(2.0f);

const float S17 = std::sqrt(17.0f);
const float S5 = std::sqrt(5.0f);

// A ridge from (0, 0, 1) to (1, 0, 1) with one triangle on each side. With eaves at y = -1 and
// y = +1 both faces lean 45 degrees and have the same area, so the ridge points straight up. With
// the far eave at y = +2 the far face is flatter and larger (normal (0, 1, 2) / sqrt 5, area
// sqrt 5 / 2 against sqrt 2 / 2): weighted by area the ridge still points straight up, where an
// average of unit normals would lean towards the far side.
const std::vector<NormalCase> CASES = {
    {"flat square, counter-clockwise",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
     {{0, 1, 2}, {0, 2, 3}},
     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
    {"flat square, clockwise",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
     {{0, 2, 1}, {0, 3, 2}},
     {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
    {"even ridge",
     {{0, -1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0}},
     {{0, 2, 1}, {1, 2, 3}},
     {{0, -R, R}, {0, 0, 1}, {0, 0, 1}, {0, R, R}}},
    {"uneven ridge",
     {{0, -1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 2, 0}},
     {{0, 2, 1}, {1, 2, 3}},
     {{0, -R, R}, {0, 0, 1}, {0, 0, 1}, {0, 1 / S5, 2 / S5}}},
    {"corner of two faces, one four times the other",
     // In z = 0 with area 2 and in x = 0 with area 0.5, sharing vertex 0.
     {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {0, 1, 0}},
     {{0, 1, 2}, {0, 4, 3}},
     {{1 / S17, 0, 4 / S17}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}}},
    {"vertex no triangle reaches, a flat triangle and one past the end",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {2, 0, 0}},
     {{0, 2, 1}, {0, 1, 4}, {0, 1, 9}},
     {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, 1}, {0, 0, 1}}},
};

TEST(VertexNormalsTest, AreaWeightedUnitNormalsOfKnownMeshes) {
  for (const NormalCase& c : CASES) {
    std::vector<Vector3> normals{{9, 9, 9}};
    ComputeVertexNormals(c.positions, c.triangles, normals);
    ASSERT_EQ(normals.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < normals.size(); ++i) {
      EXPECT_NEAR(normals[i].x, c.expected[i].x, 1e-6) << c.what << " vertex " << i;
      EXPECT_NEAR(normals[i].y, c.expected[i].y, 1e-6) << c.what << " vertex " << i;
      EXPECT_NEAR(normals[i].z, c.expected[i].z, 1e-6) << c.what << " vertex " << i;
    }
  }
}

// The even ridge with its ridge split by a seam: each side has its own copies of the ridge's two
// vertices (4, 5 beside 1, 2), as a UV seam leaves them.
const std::vector<Vector3> SPLIT_RIDGE = {{0, -1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};
const std::vector<Triangle> SPLIT_RIDGE_TRIANGLES = {{0, 2, 1}, {4, 5, 3}};

TEST(VertexNormalsTest, SamePositionGroupsNameTheFirstVertexAtEachPosition) {
  EXPECT_EQ(SamePositionGroups(SPLIT_RIDGE), (std::vector<std::uint32_t>{0, 1, 2, 3, 1, 2}));
  // Nearly the same is not the same; -0 and +0 are different bits too.
  EXPECT_EQ(SamePositionGroups({{1, 2, 3}, {1, 2, 3.0000005f}, {0, 0, -0.0f}, {0, 0, 0}, {1, 2, 3}}),
            (std::vector<std::uint32_t>{0, 1, 2, 3, 0}));
  EXPECT_TRUE(SamePositionGroups({}).empty());
}

TEST(VertexNormalsTest, VerticesSplitBySeamShareTheirNormal) {
  std::vector<Vector3> apart, joined;
  ComputeVertexNormals(SPLIT_RIDGE, SPLIT_RIDGE_TRIANGLES, apart);
  const std::vector<std::uint32_t> groups = SamePositionGroups(SPLIT_RIDGE);
  ComputeVertexNormals(SPLIT_RIDGE, SPLIT_RIDGE_TRIANGLES, joined, &groups);
  // Apart, each copy takes its own side's face; joined, both copies point straight up.
  EXPECT_NEAR(apart[1].y, -R, 1e-6);
  EXPECT_NEAR(apart[4].y, R, 1e-6);
  for (std::size_t i : {1u, 2u, 4u, 5u}) {
    EXPECT_NEAR(joined[i].x, 0, 1e-6) << i;
    EXPECT_NEAR(joined[i].y, 0, 1e-6) << i;
    EXPECT_NEAR(joined[i].z, 1, 1e-6) << i;
  }
  EXPECT_NEAR(joined[0].y, -R, 1e-6);
  EXPECT_NEAR(joined[3].y, R, 1e-6);
}

}  // namespace

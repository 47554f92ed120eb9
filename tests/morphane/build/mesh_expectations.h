/*
 * Helpers that load a mesh afresh from disk and compare it vertex by vertex.
 */
#pragma once
// Reading a shape's positions back from a written mesh and comparing them with positions the test
// computed itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "morphane/nif/nif_file.h"

inline std::vector<Vector3> ShapeVertices(const std::string& path, const std::string& shape) {
  NifFile document;
  // A failed load is recorded but does not stop the test; the size check in ExpectSamePositions
  // can then still catch missing vertices.
  EXPECT_EQ(document.Load(path), 0) << path;
  std::vector<Vector3> vertices;
  document.GetVertices(shape, vertices);
  return vertices;
}

inline void ExpectSamePositions(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected,
                                const std::string& what, double tolerance = 1e-5) {
  // Must be fatal, since the loop indexes both lists by the size of one.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << what << " vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << what << " vertex " << i;
    EXPECT_NEAR(actual[i].z, expected[i].z, tolerance) << what << " vertex " << i;
  }
}

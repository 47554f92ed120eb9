#include <gtest/gtest.h>

#include "morphane/nif/nif_file.h"
#include "tests/morphane/nif/nif_bytes.h"

using namespace nif_test;

namespace {

// Blocks: 0 root, 1 "Body" -> 2 (3 vertices), 3 "body" -> 2, 4 "NoData" -> none,
// 5 "RawRef" -> the root, 6 "FarRef" -> 9 (the block count), 7 "Body" again -> 8 (4 vertices).
NifFile Fixture() {
  FixtureHeader h;
  h.blockTypes = {"NiNode", "NiTriShape", "NiTriShapeData"};
  h.strings = {"Body", "body", "NoData", "RawRef", "FarRef"};
  // The name is an index into the string table, which is how two shapes can share index 0 and so
  // the name "Body".
  auto shape = [](std::uint32_t name, std::int32_t dataRef) {
    ShapeFields f;
    f.nameIndex = name;
    f.dataRef = dataRef;
    return Block(1, ShapeBytes(f, 12));
  };
  DataFields three;
  DataFields four;
  four.vertices = 4;
  const Bytes file = MeshFile(h,
                              {Block(0, Bytes().U32(0)), shape(0, 2), Block(2, DataBytes(three, 12)),
                               shape(1, 2), shape(2, -1), shape(3, 0), shape(4, 9), shape(0, 8),
                               Block(2, DataBytes(four, 12))},
                              StandardFooter());
  NifFile mesh;
  // A failed load is reported here, but the document is still returned and the calling test runs
  // on.
  EXPECT_EQ(mesh.LoadBytes(file.data.data(), file.size()), NIF_OK);
  return mesh;
}

std::vector<Vector3> FixtureVertices(std::size_t count) {
  std::vector<Vector3> vertices;
  for (std::size_t i = 0; i < count; ++i) {
    vertices.push_back({VertexCoord(i, 0), VertexCoord(i, 1), VertexCoord(i, 2)});
  }
  return vertices;
}

std::vector<std::uint8_t> Encoded(const NifFile& mesh) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(mesh.Encode(bytes));
  return bytes;
}

// The sizes are compared first, which keeps the index valid for both lists. Coordinates must be
// exactly equal, because these positions are copied and never computed.
bool SamePositions(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
  }
  return true;
}

}  // namespace

TEST(NifShapeOperations, ShapesAreFoundByExactNameFirstOneFirst) {
  const NifFile mesh = Fixture();
  std::vector<std::string> names = {"stale"};
  EXPECT_EQ(mesh.GetShapeNames(names), 6);
  EXPECT_EQ(names, (std::vector<std::string>{"Body", "body", "NoData", "RawRef", "FarRef", "Body"}));

  EXPECT_EQ(mesh.FindShape("Body"), mesh.blocks[1].Get<NifTriShape>());
  EXPECT_EQ(mesh.FindShape("body"), mesh.blocks[3].Get<NifTriShape>());
  EXPECT_EQ(mesh.FindShape("BODY"), nullptr);
  EXPECT_EQ(mesh.FindShape("Bod"), nullptr);
  EXPECT_EQ(mesh.FindShape(""), nullptr);
}

TEST(NifShapeOperations, GetVerticesFollowsTheShapeToItsGeometry) {
  const NifFile mesh = Fixture();
  std::vector<Vector3> vertices;
  EXPECT_TRUE(mesh.GetVertices("Body", vertices));  // the first "Body": 3 vertices, not 4
  EXPECT_TRUE(SamePositions(vertices, FixtureVertices(3)));
  for (const char* missing : {"NoData", "RawRef", "FarRef", "Nobody"}) {
    SCOPED_TRACE(missing);
    // Filled beforehand so that a failed call has something to clear.
    vertices = FixtureVertices(2);
    EXPECT_FALSE(mesh.GetVertices(missing, vertices));
    EXPECT_TRUE(vertices.empty());
  }
}

TEST(NifShapeOperations, HeldVerticesAreTheGeometrysOwnListWhereGetVerticesFindsIt) {
  NifFile mesh = Fixture();
  std::vector<Vector3>* held = mesh.HeldVertices("Body");
  ASSERT_EQ(held, &mesh.blocks[2].Get<NifTriShapeData>()->vertices);
  (*held)[1] = Vector3{7, 8, 9};
  std::vector<Vector3> vertices;
  ASSERT_TRUE(mesh.GetVertices("body", vertices));  // the same geometry
  EXPECT_EQ(vertices[1].y, 8.0f);
  for (const char* missing : {"NoData", "RawRef", "FarRef", "Nobody"}) EXPECT_EQ(mesh.HeldVertices(missing), nullptr) << missing;
}

TEST(NifShapeOperations, GetTrianglesFollowsTheShapeToItsGeometry) {
  FixtureHeader h;
  h.blockTypes = {"NiTriShape", "NiTriShapeData"};
  h.strings = {"Body", "Flagless", "NoData"};
  DataFields four;
  four.vertices = 4;
  four.triangles = 3;
  DataFields flagless;
  flagless.hasTriangles = 0;
  ShapeFields body, bare, none;
  body.dataRef = 1;
  bare.nameIndex = 1;
  bare.dataRef = 3;
  none.nameIndex = 2;
  none.dataRef = -1;
  const Bytes file = MeshFile(h,
                              {Block(0, ShapeBytes(body, 12)), Block(1, DataBytes(four, 12)),
                               Block(0, ShapeBytes(bare, 12)), Block(1, DataBytes(flagless, 12)),
                               Block(0, ShapeBytes(none, 12))},
                              StandardFooter());
  NifFile mesh;
  ASSERT_EQ(mesh.LoadBytes(file.data.data(), file.size()), NIF_OK);

  std::vector<Triangle> triangles;
  ASSERT_TRUE(mesh.GetTriangles("Body", triangles));
  ASSERT_EQ(triangles.size(), 3u);
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    EXPECT_EQ(triangles[t].a, TriangleCorner(t, 0, 4)) << t;
    EXPECT_EQ(triangles[t].b, TriangleCorner(t, 1, 4)) << t;
    EXPECT_EQ(triangles[t].c, TriangleCorner(t, 2, 4)) << t;
  }
  for (const char* missing : {"Flagless", "NoData", "Nobody"}) {
    SCOPED_TRACE(missing);
    triangles.assign(2, Triangle{1, 2, 3});
    EXPECT_FALSE(mesh.GetTriangles(missing, triangles));
    EXPECT_TRUE(triangles.empty());
  }
}

TEST(NifShapeOperations, SetVerticesReplacesPositionsOnlyWhenTheCountMatches) {
  NifFile mesh = Fixture();
  const std::vector<std::uint8_t> before = Encoded(mesh);
  for (std::size_t count : {2u, 4u, 0u}) {
    mesh.SetVertices("Body", std::vector<Vector3>(count, Vector3{9, 9, 9}));
    EXPECT_EQ(Encoded(mesh), before) << count;
  }
  for (const char* missing : {"NoData", "RawRef", "FarRef", "Nobody"}) {
    mesh.SetVertices(missing, std::vector<Vector3>(3, Vector3{9, 9, 9}));
    EXPECT_EQ(Encoded(mesh), before) << missing;
  }

  const std::vector<Vector3> moved = {{1, 2, 3}, {4, 5, 6}, {-7, -8, -9}};
  mesh.SetVertices("Body", moved);
  const auto& geometry = *mesh.blocks[2].Get<NifTriShapeData>();
  EXPECT_TRUE(SamePositions(geometry.vertices, moved));
  // Only the 36 bytes of the positions differ in the saved file, and its length stays.
  const std::vector<std::uint8_t> after = Encoded(mesh);
  ASSERT_EQ(after.size(), before.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < after.size(); ++i) differing += after[i] != before[i];
  EXPECT_GT(differing, 0u);
  EXPECT_LE(differing, 36u);
  EXPECT_EQ(geometry.normals.size(), 3u);
  EXPECT_EQ(geometry.radius, 42.0f);
}

TEST(NifShapeOperations, ShapeDiffResults) {
  const NifFile mesh = Fixture();
  const std::vector<Vector3> base = FixtureVertices(3);
  // The set starts with a stale entry, put back before some of the later calls, so that an empty
  // result proves the call cleared it.
  DiffSet diff = {{7, Vector3{1, 1, 1}}};

  EXPECT_EQ(mesh.CalcShapeDiff("Nobody", &base, diff), 1);
  EXPECT_TRUE(diff.empty());
  diff[7] = Vector3{};
  EXPECT_EQ(mesh.CalcShapeDiff("NoData", &base, diff), 1);
  EXPECT_EQ(mesh.CalcShapeDiff("RawRef", &base, diff), 1);
  // With both the shape and the target missing, the result is that of the missing shape.
  EXPECT_EQ(mesh.CalcShapeDiff("Nobody", nullptr, diff), 1);  // the base is looked for first
  EXPECT_EQ(mesh.CalcShapeDiff("Body", nullptr, diff), SHAPE_DIFF_NO_TARGET);
  const std::vector<Vector3> longer = FixtureVertices(4);
  diff[7] = Vector3{};
  EXPECT_EQ(mesh.CalcShapeDiff("Body", &longer, diff), SHAPE_DIFF_COUNT_MISMATCH);
  EXPECT_TRUE(diff.empty());

  // A target equal to the mesh is a success with no entries, so 0 doesn't mean that offsets were
  // found.
  EXPECT_EQ(mesh.CalcShapeDiff("Body", &base, diff), 0);
  EXPECT_TRUE(diff.empty());
}

TEST(NifShapeOperations, ShapeDiffKeepsOnlyVerticesBeyondTheThreshold) {
  const NifFile mesh = Fixture();
  std::vector<Vector3> target = FixtureVertices(3);
  // The changes of 0.00005 and 0.0002 bracket the threshold: the first must be dropped and the
  // second kept.
  target[0].y += 0.00005f;  // too small
  target[1].z -= 0.0002f;   // recorded with its unchanged coordinates as 0
  target[2].x += 1.5f;
  target[2].y -= 0.25f;
  DiffSet diff;
  ASSERT_EQ(mesh.CalcShapeDiff("Body", &target, diff), 0);
  ASSERT_EQ(diff.size(), 2u);
  ASSERT_TRUE(diff.count(1));
  EXPECT_EQ(diff[1].x, 0.0f);
  EXPECT_EQ(diff[1].y, 0.0f);
  // Near 12 neighbouring floats lie about 0.000001 apart, so the stored change isn't exactly
  // -0.0002. The exact check repeats the subtraction, target minus mesh, and the next one allows
  // for the rounding.
  EXPECT_EQ(diff[1].z, target[1].z - VertexCoord(1, 2));
  EXPECT_NEAR(diff[1].z, -0.0002f, 1e-5f);
  ASSERT_TRUE(diff.count(2));
  // 21.5 - 20 and 20.75 - 21 are exact in floats, so these can be compared without tolerance.
  EXPECT_EQ(diff[2].x, 1.5f);
  EXPECT_EQ(diff[2].y, -0.25f);
  EXPECT_EQ(diff[2].z, 0.0f);
}

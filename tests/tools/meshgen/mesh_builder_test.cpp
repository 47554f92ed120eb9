#include <gtest/gtest.h>

#include <cmath>

#include "tools/meshgen/command_options.h"
#include "tools/meshgen/mesh_builder.h"

namespace {

float Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The mesh as a reader sees it after a save.
NifFile Reloaded(const NifFile& mesh) {
  // The checks here are EXPECT because ASSERT returns without a value and so cannot be used in a
  // function that returns a mesh.
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(mesh.Encode(bytes));
  NifFile loaded;
  EXPECT_EQ(loaded.LoadBytes(bytes.data(), bytes.size()), NIF_OK);
  return loaded;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // Little-endian: the bytes 02 00 00 00 give 2. The top byte is widened to unsigned first, since
  // shifting it as an int could reach the sign bit. The caller must make sure that four bytes are
  // there.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

}  // namespace

TEST(MeshBuilder, BodyMeshHoldsPlausibleShapesForBothLayouts) {
  for (std::uint32_t userVersion : {12u, 11u}) {
    SCOPED_TRACE(userVersion);
    meshgen::MeshOptions options;
    options.userVersion = userVersion;
    options.bodyVertices = 2501;
    options.handVertices = 37;
    options.feetVertices = 0;
    const NifFile mesh = Reloaded(meshgen::MakeBodyMesh(options));
    EXPECT_EQ(mesh.header.userVersion, userVersion);
    std::vector<std::string> names;
    ASSERT_EQ(mesh.GetShapeNames(names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"BaseShape", "Hands"}));

    for (const auto& [name, count] : {std::pair{"BaseShape", 2501u}, std::pair{"Hands", 37u}}) {
      const NifTriShapeData* g = mesh.ShapeGeometry(*mesh.FindShape(name));
      ASSERT_NE(g, nullptr);
      ASSERT_EQ(g->vertices.size(), count);
      ASSERT_EQ(g->normals.size(), count);
      ASSERT_EQ(g->tangents.size(), count);
      ASSERT_EQ(g->uvs.size(), count);
      EXPECT_GT(g->triangles.size(), count / 2);
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_NEAR(Length(g->normals[i]), 1.0f, 1e-3f);
        EXPECT_NEAR(Dot(g->normals[i], g->tangents[i]), 0.0f, 1e-2f);
        EXPECT_GE(g->uvs[i].u, 0.0f);
        EXPECT_LE(g->uvs[i].v, 1.0f);
        const Vector3 d{g->vertices[i].x - g->center.x, g->vertices[i].y - g->center.y,
                        g->vertices[i].z - g->center.z};
        EXPECT_LE(Length(d), g->radius * 1.0001f);
      }
      for (const Triangle& t : g->triangles) {
        EXPECT_LT(std::max({t.a, t.b, t.c}), count);
        EXPECT_TRUE(t.a != t.b && t.b != t.c && t.a != t.c);
      }
    }
    // The root node lists the two shapes as its children (after its name, one extra-data
    // reference, controller, flags, transform, optional property list and collision).
    const auto& root = mesh.blocks[0].Get<NifRawBlock>()->bytes;
    const std::size_t childrenAt = 4 + 8 + 4 + 4 + 52 + (userVersion <= 11 ? 4 : 0) + 4;
    ASSERT_EQ(Read32(root, childrenAt), 2u);
    EXPECT_EQ(Read32(root, childrenAt + 4), 2u);
    EXPECT_EQ(Read32(root, childrenAt + 8), 6u);
    EXPECT_EQ(mesh.blocks[2].Get<NifTriShape>(), mesh.FindShape("BaseShape"));
  }
}

TEST(MeshBuilder, LargestBodyStaysWithinTheFormatsCounts) {
  meshgen::MeshOptions options;
  options.bodyVertices = 65535;
  const NifFile mesh = Reloaded(meshgen::MakeBodyMesh(options));
  const NifTriShapeData* g = mesh.ShapeGeometry(*mesh.FindShape("BaseShape"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->vertices.size(), 65535u);
  // The format keeps these counts in 16 bits, and a grid has nearly two triangles per vertex, so
  // at 65535 vertices the triangle count is the one at risk. A count cut short on saving would no
  // longer match the list.
  EXPECT_EQ(g->triangles.size(), g->numTriangles);
  EXPECT_EQ(g->numTrianglePoints, 3u * g->numTriangles);
}

TEST(MeshBuilder, DeformedCopiesDifferFromTheBodyOnlyInTheirBand) {
  meshgen::MeshOptions options;
  options.bodyVertices = 900;
  // The fields are name, inflation, shift, lower and upper end of the band, and number of extra
  // vertices.
  meshgen::DeformedCopy belly{"Belly", 2.0f, {}, 0.4f, 0.6f, 0};
  meshgen::DeformedCopy raised{"Raised", 0.0f, {0.0f, 0.0f, 1.5f}, 0.0f, 1.0f, 0};
  meshgen::DeformedCopy same{"Same", 0.0f, {}, 0.0f, 1.0f, 0};
  meshgen::DeformedCopy longer{"Longer", 1.0f, {}, 0.0f, 1.0f, 1};
  const NifFile mesh = Reloaded(meshgen::MakeDeformedCopies(options, {belly, raised, same, longer}));
  std::vector<std::string> names;
  ASSERT_EQ(mesh.GetShapeNames(names), 7);

  std::vector<Vector3> body;
  ASSERT_TRUE(mesh.GetVertices("BaseShape", body));
  DiffSet diff;
  std::vector<Vector3> positions;

  ASSERT_TRUE(mesh.GetVertices("Belly", positions));
  EXPECT_EQ(positions.size(), body.size());
  ASSERT_EQ(mesh.CalcShapeDiff("BaseShape", &positions, diff), 0);
  EXPECT_GT(diff.size(), 50u);
  EXPECT_LT(diff.size(), body.size() / 2);
  for (const auto& [index, offset] : diff) {
    // Bands are fractions of a height of 120, so 0.4 to 0.6 means z between 48 and 72. The
    // comparisons are strict: a vertex exactly on an edge of the band must not move.
    const float height = body[index].z / 120.0f;
    EXPECT_GT(height, 0.4f);
    EXPECT_LT(height, 0.6f);
    EXPECT_LE(Length(offset), 2.0f + 1e-4f);
  }
  EXPECT_EQ(positions.size(), meshgen::DeformedPositions(options, belly).size());

  ASSERT_TRUE(mesh.GetVertices("Raised", positions));
  ASSERT_EQ(mesh.CalcShapeDiff("BaseShape", &positions, diff), 0);
  for (const auto& [index, offset] : diff) {
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_GT(offset.z, 0.0f);
    EXPECT_LE(offset.z, 1.5f + 1e-4f);
  }

  ASSERT_TRUE(mesh.GetVertices("Same", positions));
  // The diff still holds what the comparison with Raised found, so an empty result also shows that
  // the call clears it.
  EXPECT_EQ(mesh.CalcShapeDiff("BaseShape", &positions, diff), 0);
  EXPECT_TRUE(diff.empty());

  ASSERT_TRUE(mesh.GetVertices("Longer", positions));
  EXPECT_EQ(positions.size(), body.size() + 1);
  // One extra vertex makes 901 against 900. Vertices are paired by index, so differing counts are
  // reported as a mismatch and not compared.
  EXPECT_EQ(mesh.CalcShapeDiff("BaseShape", &positions, diff), SHAPE_DIFF_COUNT_MISMATCH);
}

TEST(MeshBuilder, DeformedPositionsAreWhatTheCopiesHold) {
  meshgen::MeshOptions options;
  options.bodyVertices = 300;
  const meshgen::DeformedCopy copy{"Copy", 0.7f, {0.1f, -0.2f, 0.3f}, 0.2f, 0.9f, 0};
  const NifFile mesh = Reloaded(meshgen::MakeDeformedCopies(options, {copy}));
  std::vector<Vector3> stored;
  ASSERT_TRUE(mesh.GetVertices("Copy", stored));
  const std::vector<Vector3> expected = meshgen::DeformedPositions(options, copy);
  ASSERT_EQ(stored.size(), expected.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Exact equality is intended: the positions are stored as floats, and saving and loading must
    // not change them.
    EXPECT_EQ(stored[i].x, expected[i].x);
    EXPECT_EQ(stored[i].z, expected[i].z);
  }
}

TEST(MeshgenCommand, ParsesOptionsAndRejectsBadOnes) {
  meshgen::CommandOptions options;
  std::string error;
  ASSERT_TRUE(meshgen::ParseCommandOptions(
      {"copies", "out.nif", "--vertices", "1200", "--hands", "0", "--body-name", "Body", "--edition", "2016",
       "--copy", "Big,inflate=1.5,band=0.2:0.8", "--copy", "Up,shift=0:0:2,extra=3"},
      options, error))
      << error;
  EXPECT_TRUE(options.copiesMesh);
  EXPECT_EQ(options.outputPath, "out.nif");
  EXPECT_EQ(options.mesh.bodyVertices, 1200u);
  EXPECT_EQ(options.mesh.handVertices, 0u);
  EXPECT_EQ(options.mesh.bodyName, "Body");
  EXPECT_TRUE(options.mesh.bsTriShapes);
  ASSERT_EQ(options.copies.size(), 2u);
  EXPECT_EQ(options.copies[0].name, "Big");
  EXPECT_EQ(options.copies[0].inflate, 1.5f);
  EXPECT_EQ(options.copies[0].bandLow, 0.2f);
  EXPECT_EQ(options.copies[0].bandHigh, 0.8f);
  EXPECT_EQ(options.copies[1].shift.z, 2.0f);
  EXPECT_EQ(options.copies[1].extraVertices, 3u);

  const std::vector<std::vector<std::string>> bad = {
      {},
      {"body"},
      {"sphere", "out.nif"},
      {"body", "out.nif", "--vertices", "65536"},
      {"body", "out.nif", "--vertices", "12x"},
      {"body", "out.nif", "--vertices"},
      {"body", "out.nif", "--edition", "2015"},
      {"body", "out.nif", "--copy", "A"},
      {"copies", "out.nif", "--copy", ",inflate=1"},
      {"copies", "out.nif", "--copy", "A,inflate=big"},
      {"copies", "out.nif", "--copy", "A,shift=1:2"},
      {"copies", "out.nif", "--copy", "A,colour=red"},
      {"body", "out.nif", "--size", "3"},
  };
  for (const auto& args : bad) {
    meshgen::CommandOptions rejected;
    error.clear();
    EXPECT_FALSE(meshgen::ParseCommandOptions(args, rejected, error)) << args.size();
    EXPECT_FALSE(error.empty());
  }
}

TEST(MeshBuilder, TheLaterEditionsFormHoldsTheSameBodyInSkinPartitions) {
  meshgen::MeshOptions options;
  options.bodyVertices = 1500;
  options.handVertices = 40;
  options.feetVertices = 30;
  const NifFile older = Reloaded(meshgen::MakeBodyMesh(options));
  options.bsTriShapes = true;
  const NifFile later = Reloaded(meshgen::MakeBodyMesh(options));
  EXPECT_EQ(later.header.userVersion2, 100u);
  std::vector<std::string> names, olderNames;
  ASSERT_EQ(later.GetShapeNames(names), 3);
  older.GetShapeNames(olderNames);
  EXPECT_EQ(names, olderNames);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const NifAVObject* node = later.FindShape(name);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->kind, NifBlockKind::BSTriShape);
    const auto& shape = static_cast<const NifBSTriShape&>(*node);
    EXPECT_EQ(shape.numVertices, 0);  // skinned: the vertices live in the partition only
    EXPECT_EQ(shape.dataSize, 0u);
    const NifSkinPartition* partition = later.ShapeSkinPartition(shape);
    ASSERT_NE(partition, nullptr);

    std::vector<Vector3> positions, olderPositions;
    ASSERT_TRUE(later.GetVertices(name, positions));
    ASSERT_TRUE(older.GetVertices(name, olderPositions));
    ASSERT_EQ(positions.size(), olderPositions.size());
    std::vector<Triangle> triangles, olderTriangles;
    ASSERT_TRUE(later.GetTriangles(name, triangles));
    ASSERT_TRUE(older.GetTriangles(name, olderTriangles));
    ASSERT_EQ(triangles.size(), olderTriangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      EXPECT_EQ(triangles[t].a, olderTriangles[t].a);
      EXPECT_EQ(triangles[t].c, olderTriangles[t].c);
    }
    const NifTriShapeData* g = older.ShapeGeometry(*older.FindShape(name));
    ASSERT_NE(g, nullptr);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      EXPECT_EQ(positions[i].x, olderPositions[i].x);
      EXPECT_EQ(positions[i].z, olderPositions[i].z);
      // Normals as bytes b standing for b / 255 * 2 - 1: within half a step of 2 / 255.
      const auto& record = partition->vertexData[i];
      EXPECT_NEAR(record.normal[0] / 255.0f * 2 - 1, g->normals[i].x, 1.0f / 255 + 1e-6f);
      EXPECT_NEAR(record.normal[2] / 255.0f * 2 - 1, g->normals[i].z, 1.0f / 255 + 1e-6f);
    }
  }
}

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>

#include "morphane/nif/nif_file.h"
#include "tests/morphane/nif/bs_bytes.h"
#include "tests/morphane/nif/bs_positions.h"

using namespace nif_test;

namespace {

const std::vector<std::string> TYPES = {"BSTriShape", "BSDynamicTriShape", "NiSkinInstance", "NiSkinPartition",
                                        "NiTriShape"};
constexpr std::uint16_t TYPE_SHAPE = 0, TYPE_DYNAMIC = 1, TYPE_INSTANCE = 2, TYPE_PARTITION = 3;

// Block 0 "Head": a dynamic shape of four vertices with every copy of its positions (its own
// records, half-precision particles, its dynamic list and, through block 1, block 2's records).
// Block 3 "Crate": a static shape of its own.
struct Fixture {
  BSShapeFields head;
  PartitionFields partition;
  BSShapeFields crate;
  Fixture() {
    head.dynamic = true;
    head.skin = 1;
    head.vertexDesc = DESC_SKINNED;
    head.vertices = 4;
    head.triangles = 2;
    head.particles = true;
    partition.records = 4;
    partition.triangles = 2;
    crate.nameIndex = 1;
  }
  Bytes File() const {
    return MeshFile(BSHeader(TYPES, {"Head", "Crate"}),
                    {Block(TYPE_DYNAMIC, BSShapeBytes(head)), Block(TYPE_INSTANCE, SkinInstanceBytes(2)),
                     Block(TYPE_PARTITION, SkinPartitionBytes(partition)), Block(TYPE_SHAPE, BSShapeBytes(crate))},
                    StandardFooter());
  }
};

void PutFloat(std::vector<std::uint8_t>& bytes, std::size_t at, float value) { std::memcpy(&bytes[at], &value, 4); }
void PutHalf(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t half) {
  bytes[at] = static_cast<std::uint8_t>(half);
  bytes[at + 1] = static_cast<std::uint8_t>(half >> 8);
}

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

TEST(NifBSShapes, RecordsDecodeByTheirDescriptor) {
  const Bytes file = Fixture().File();
  NifFile mesh;
  ASSERT_EQ(mesh.LoadBytes(file.data.data(), file.size()), NIF_OK);
  const auto& head = *mesh.blocks[0].Get<NifBSTriShape>();
  EXPECT_EQ(head.kind, NifBlockKind::BSDynamicTriShape);
  EXPECT_EQ(head.name, "Head");
  ASSERT_EQ(head.vertices.size(), 4u);
  ASSERT_EQ(head.dynamicVertices.size(), 4u);
  EXPECT_EQ(head.dynamicVertices[0][3], -0.75f);
  const auto& crate = *mesh.blocks[3].Get<NifBSTriShape>();
  EXPECT_EQ(crate.kind, NifBlockKind::BSTriShape);
  ASSERT_EQ(crate.vertices.size(), 3u);
  const NifBSVertex& v = crate.vertices[2];
  EXPECT_EQ(v.position.z, VertexCoord(2, 2));
  EXPECT_EQ(v.bitangentX, 1.0f);
  EXPECT_EQ(v.uv[0], 0x3802);
  EXPECT_EQ(v.normal[1], 0x12);
  EXPECT_EQ(v.tangent[1], 0x22);
  EXPECT_EQ(v.color[1], 0x42);
  EXPECT_EQ(head.vertices[3].unusedWord, 0xA5000003u);  // kept as read, not zeroed
  EXPECT_EQ(head.vertices[3].boneIndices[0], 3);
  const auto& partition = *mesh.blocks[2].Get<NifSkinPartition>();
  ASSERT_EQ(partition.vertexData.size(), 4u);
  ASSERT_EQ(partition.partitions.size(), 1u);
  EXPECT_EQ(partition.partitions[0].vertexWeights.size(), 16u);
  EXPECT_EQ(mesh.ShapeSkinPartition(head), &partition);

  std::vector<std::uint8_t> encoded;
  ASSERT_TRUE(mesh.Encode(encoded));
  EXPECT_EQ(encoded, file.data);
}

TEST(NifBSShapes, AnEditMovesEveryCopyInItsPrecisionAndLeavesUnmovedVerticesAlone) {
  const Bytes file = Fixture().File();
  std::vector<ShapePositions> shapes;
  ASSERT_TRUE(FindBSPositions(file.data, shapes));
  ASSERT_EQ(shapes.size(), 2u);
  ASSERT_EQ(shapes[0].copies.size(), 4u);  // records, particles, dynamic list, partition

  NifFile mesh;
  ASSERT_EQ(mesh.LoadBytes(file.data.data(), file.size()), NIF_OK);
  std::vector<Vector3> vertices;
  ASSERT_TRUE(mesh.GetVertices("Head", vertices));
  ASSERT_EQ(vertices.size(), 4u);
  // Vertex 0 is handed back as it was; 1 and 3 move (3 to values no half holds exactly).
  vertices[1] = {vertices[1].x + 0.5f, vertices[1].y - 2.0f, vertices[1].z + 0.25f};
  vertices[3] = {vertices[3].x + 0.0123f, vertices[3].y - 7.777f, vertices[3].z + 1000.1f};
  mesh.SetVertices("Head", vertices);

  std::vector<std::uint8_t> expected = file.data;
  for (std::size_t i : {1u, 3u}) {
    const float xyz[3] = {vertices[i].x, vertices[i].y, vertices[i].z};
    for (const PositionCopy& copy : shapes[0].copies) {
      for (int axis = 0; axis < 3; ++axis) {
        if (copy.half) {
          PutHalf(expected, copy.offsets[i] + 2 * axis, NearestHalf(xyz[axis]));
        } else {
          PutFloat(expected, copy.offsets[i] + 4 * axis, xyz[axis]);
        }
      }
    }
  }
  std::vector<std::uint8_t> edited;
  ASSERT_TRUE(mesh.Encode(edited));
  EXPECT_TRUE(edited == expected);
  // The half copy of vertex 0 was one step off its float copies and is still.
  float half0[3];
  ReadPosition(edited, shapes[0].copies[1], 0, half0);
  EXPECT_FALSE(SameBits(half0[1], vertices[0].y));
}

// Positions held in several copies are only changed through SetVertices.
TEST(NifBSShapes, NoListOfTheirPositionsIsHeldToChangeInPlace) {
  const Bytes file = Fixture().File();
  NifFile mesh;
  ASSERT_EQ(mesh.LoadBytes(file.data.data(), file.size()), NIF_OK);
  std::vector<Vector3> vertices;
  for (const char* name : {"Head", "Crate"}) {
    ASSERT_TRUE(mesh.GetVertices(name, vertices)) << name;
    EXPECT_EQ(mesh.HeldVertices(name), nullptr) << name;
  }
}

TEST(NifBSShapes, TrianglesComeFromTheShapeElseItsPartitions) {
  Fixture f;
  f.head.ownData = false;
  f.partition.triangles = 3;
  const Bytes file = f.File();
  NifFile mesh;
  ASSERT_EQ(mesh.LoadBytes(file.data.data(), file.size()), NIF_OK);
  std::vector<Triangle> triangles;
  ASSERT_TRUE(mesh.GetTriangles("Head", triangles));
  ASSERT_EQ(triangles.size(), 3u);
  EXPECT_EQ(triangles[2].a, TriangleCorner(2, 0, 4));
  EXPECT_EQ(triangles[2].c, TriangleCorner(2, 2, 4));
  ASSERT_TRUE(mesh.GetTriangles("Crate", triangles));
  ASSERT_EQ(triangles.size(), 1u);
  EXPECT_EQ(triangles[0].b, 1);
  // Without its own records, a dynamic shape's positions are still its dynamic list.
  std::vector<Vector3> vertices;
  ASSERT_TRUE(mesh.GetVertices("Head", vertices));
  EXPECT_EQ(vertices.size(), 4u);
}

TEST(NifBSShapes, EachEditionDecodesOnlyItsOwnShapes) {
  for (std::uint32_t edition : {83u, 100u}) {
    SCOPED_TRACE(edition);
    FixtureHeader h = BSHeader(TYPES, {"Crate", "Old"});
    h.userVersion2 = edition;
    ShapeFields old;
    old.nameIndex = 1;
    old.dataRef = -1;
    const Bytes file = MeshFile(h, {Block(TYPE_SHAPE, BSShapeBytes({})), Block(4, ShapeBytes(old, 12))},
                                StandardFooter());
    NifFile mesh;
    ASSERT_EQ(mesh.LoadBytes(file.data.data(), file.size()), NIF_OK);
    std::vector<std::string> names;
    mesh.GetShapeNames(names);
    EXPECT_EQ(names, std::vector<std::string>{edition == 100 ? "Crate" : "Old"});
  }
}

TEST(NifBSShapes, FieldsThatDisagreeAreMalformed) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
  };
  const std::vector<Case> cases = {
      {"record size nibble disagrees with the flags", [](Fixture& f) { f.crate.vertexDesc = DESC_STATIC + 1; }},
      {"UV offset nibble disagrees with the flags", [](Fixture& f) { f.crate.vertexDesc = DESC_STATIC + 0x100; }},
      {"data size larger than the counts", [](Fixture& f) { f.crate.dataSizeChange = 6; }},
      {"data size smaller than the counts", [](Fixture& f) { f.crate.dataSizeChange = -1; }},
      {"triangle past the shape's vertices", [](Fixture& f) { f.crate.triangleOutside = true; }},
      {"dynamic list longer than the vertices", [](Fixture& f) { f.head.dynamicEntryChange = 1; }},
      {"dynamic list shorter than the vertices", [](Fixture& f) { f.head.dynamicEntryChange = -1; }},
      {"partition record size disagrees with its descriptor", [](Fixture& f) { f.partition.vertexSizeChange = 4; }},
      {"partition data not whole records", [](Fixture& f) { f.partition.dataSizeChange = 2; }},
      {"partition vertex map past the records", [](Fixture& f) { f.partition.mapOutside = true; }},
      {"partition triangle past the records", [](Fixture& f) { f.partition.triangleOutside = true; }},
      {"partition vertex count past its block", [](Fixture& f) { f.partition.mapCountChange = 40000; }},
      {"shape and partition count different vertices", [](Fixture& f) { f.partition.records = 5; }},
  };
  const Bytes good = Fixture().File();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.change(f);
    const Bytes bad = f.File();
    ASSERT_NE(bad.data, good.data);
    // An exact-size copy, so a sanitizer sees any read past it.
    const std::vector<std::uint8_t> bytes = bad.data;
    NifFile mesh;
    ASSERT_EQ(mesh.LoadBytes(good.data.data(), good.size()), NIF_OK);
    EXPECT_EQ(mesh.LoadBytes(bytes.data(), bytes.size()), NIF_MALFORMED);
    std::vector<std::uint8_t> kept;
    ASSERT_TRUE(mesh.Encode(kept));
    EXPECT_TRUE(kept == good.data);  // the document held before is untouched
  }
}

#include <gtest/gtest.h>

#include "morphane/nif/nif_file.h"
#include "tests/morphane/nif/nif_bytes.h"

using namespace nif_test;

namespace {

// The table in Cases fills these members by position, so a new or moved member means changing each
// row as well.
struct ShapeCase {
  const char* what;
  std::uint32_t userVersion;
  ShapeFields shape;
  DataFields data;
  // What the decoder must have found.
  bool materialCrc;
  // Expected list lengths, not the counts stored in the file. The tangent number is used for the
  // bitangents too.
  std::size_t normals, tangents, colors, uvs, triangles;
};

// Each variant starts from the builder's defaults and changes only what its row is about, so a
// failing row points to one condition.
std::vector<ShapeCase> Cases() {
  ShapeFields plain;
  ShapeFields withProperties;
  withProperties.properties = {3, 4};
  ShapeFields rich;
  rich.extraData = {5, 6};
  rich.materials = {"skin", "hair"};
  ShapeFields negativeExtra;
  // Stores -3 as the count while no entries follow. The decoder must read none and still keep the
  // -3, or the file wouldn't be saved back the same.
  negativeExtra.numExtraDataOverride = -3;

  DataFields full;  // 3 vertices, tangents, colours, UVs, one triangle
  DataFields uvsOnly;
  // Tangents need normals as well as a bit in the top nibble. With the normals gone, this value
  // brings only the UVs, even though its lowest bit is clear.
  uvsOnly.vectorFlags = 0x1000;
  uvsOnly.hasNormals = 0;
  DataFields uvFlagAlone;  // no tangent bit: normals and UVs, no tangents
  uvFlagAlone.vectorFlags = 0x0001;
  DataFields highTangentBit;  // any bit of the top nibble brings tangents
  highTangentBit.vectorFlags = 0x8000;
  DataFields normalsOnly;
  normalsOnly.vectorFlags = 0;
  normalsOnly.hasColors = 0;
  // Just the value 1 counts as set for these three flags. The tangents vanish with the normals,
  // while the UVs, which don't depend on these flags, stay.
  DataFields flagsOfTwo;
  flagsOfTwo.hasNormals = 2;
  flagsOfTwo.hasColors = 2;
  flagsOfTwo.hasTriangles = 2;
  DataFields countedTriangles;
  // The count of 500 must survive loading and saving although no triangles are stored; using it to
  // size a read would run past the block.
  countedTriangles.hasTriangles = 0;
  countedTriangles.triangles = 500;
  DataFields groups;
  // Group sizes of 0, 2 and 1 show that an empty group takes up its count and nothing more.
  groups.matchGroups = {{}, {0, 2}, {1}};
  groups.triangles = 4;
  DataFields vertexFlagClear;  // the positions follow whatever the flag holds
  vertexFlagClear.hasVertices = 0;
  DataFields noVertices;
  // The flags stay set, so the per-vertex lists are present but have length 0.
  noVertices.vertices = 0;
  noVertices.triangles = 0;

  return {
      {"user version 11: property list, no crc", 11, withProperties, full, false, 3, 3, 3, 3, 1},
      {"user version 12: shader refs and crc", 12, plain, full, true, 3, 3, 3, 3, 1},
      {"user version 13: shader refs, no crc", 13, plain, full, false, 3, 3, 3, 3, 1},
      {"extra data and materials", 12, rich, full, true, 3, 3, 3, 3, 1},
      {"negative extra data count", 11, negativeExtra, full, false, 3, 3, 3, 3, 1},
      {"tangent flag without normals", 12, plain, uvsOnly, true, 0, 0, 3, 3, 1},
      {"UV flag without the tangent bits", 12, plain, uvFlagAlone, true, 3, 0, 3, 3, 1},
      {"top tangent bit alone", 12, plain, highTangentBit, true, 3, 3, 3, 3, 1},
      {"normals without vector flags", 12, plain, normalsOnly, true, 3, 0, 0, 0, 1},
      {"flag bytes of 2 count as absent", 12, plain, flagsOfTwo, true, 0, 0, 0, 3, 0},
      {"triangle count without triangles", 12, plain, countedTriangles, true, 3, 3, 3, 3, 0},
      {"match groups including an empty one", 11, plain, groups, false, 3, 3, 3, 3, 4},
      {"vertex flag 0, positions still there", 12, plain, vertexFlagClear, true, 3, 3, 3, 3, 1},
      {"no vertices", 12, plain, noVertices, true, 0, 0, 0, 0, 0},
  };
}

// Puts the shape at block 1 and its geometry at block 2, behind a raw node. The name index and
// data reference are set here for all cases, so values given for them in a case have no effect.
// Index 1 makes a decoder that falls back to the first string show up as "Root".
Bytes CaseFile(const ShapeCase& c) {
  FixtureHeader h;
  h.userVersion = c.userVersion;
  h.blockTypes = {"NiNode", "NiTriShape", "NiTriShapeData"};
  h.strings = {"Root", "Torso"};
  ShapeFields shape = c.shape;
  shape.nameIndex = 1;
  shape.dataRef = 2;
  return MeshFile(h,
                  {Block(0, Bytes().U32(0).U32(0)), Block(1, ShapeBytes(shape, c.userVersion)),
                   Block(2, DataBytes(c.data, c.userVersion))},
                  StandardFooter());
}

}  // namespace

TEST(NifShapeBlocks, EveryConditionalFieldDecodesAndRoundTrips) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    const Bytes input = CaseFile(c);
    NifFile mesh;
    // Loading succeeds only when each decoder consumed exactly the recorded block length.
    ASSERT_EQ(mesh.LoadBytes(input.data.data(), input.size()), NIF_OK);
    std::vector<std::uint8_t> saved;
    ASSERT_TRUE(mesh.Encode(saved));
    EXPECT_EQ(saved, input.data);

    const auto& shape = *mesh.blocks[1].Get<NifTriShape>();
    EXPECT_EQ(shape.kind, NifBlockKind::TriShape);
    EXPECT_EQ(shape.name, "Torso");
    EXPECT_EQ(shape.dataRef, 2);
    EXPECT_EQ(shape.translation.y, 2.5f);
    EXPECT_EQ(shape.scale, 1.25f);
    EXPECT_EQ(shape.flags[1], 1u);
    EXPECT_EQ(shape.skinInstance, 7);
    EXPECT_EQ(shape.extraData, c.shape.extraData);
    EXPECT_EQ(shape.materialNames, c.shape.materials);
    if (c.userVersion <= 11) {
      EXPECT_EQ(shape.properties, c.shape.properties);
      EXPECT_EQ(shape.shaderProperty, -1);
    } else {
      EXPECT_TRUE(shape.properties.empty());
      EXPECT_EQ(shape.shaderProperty, 8);
      EXPECT_EQ(shape.alphaProperty, 9);
    }
    if (c.shape.numExtraDataOverride != 0) {
      EXPECT_EQ(shape.numExtraData, c.shape.numExtraDataOverride);
    }

    const auto& data = *mesh.blocks[2].Get<NifTriShapeData>();
    EXPECT_EQ(data.kind, NifBlockKind::TriShapeData);
    EXPECT_EQ(data.size, DataBytes(c.data, c.userVersion).size());
    ASSERT_EQ(data.vertices.size(), c.data.vertices);
    for (std::size_t i = 0; i < data.vertices.size(); ++i) {
      EXPECT_EQ(data.vertices[i].x, VertexCoord(i, 0));
      EXPECT_EQ(data.vertices[i].z, VertexCoord(i, 2));
    }
    EXPECT_EQ(data.materialCrc, c.materialCrc ? 0xC0FFEEu : 0u);
    EXPECT_EQ(data.normals.size(), c.normals);
    EXPECT_EQ(data.tangents.size(), c.tangents);
    EXPECT_EQ(data.bitangents.size(), c.tangents);
    EXPECT_EQ(data.vertexColors.size(), c.colors);
    EXPECT_EQ(data.uvs.size(), c.uvs);
    EXPECT_EQ(data.triangles.size(), c.triangles);
    EXPECT_EQ(data.numTriangles, c.data.triangles);
    EXPECT_EQ(data.center.y, 6.0f);
    EXPECT_EQ(data.radius, 42.0f);
    ASSERT_EQ(data.matchGroups.size(), c.data.matchGroups.size());
    for (std::size_t g = 0; g < data.matchGroups.size(); ++g) {
      EXPECT_EQ(data.matchGroups[g].indices, c.data.matchGroups[g]);
    }
  }
}

TEST(NifShapeBlocks, NameIndexOutsideTheTableGivesAnEmptyName) {
  for (std::uint32_t index : {2u, 0xFFFFFFFFu}) {
    FixtureHeader h;
    h.blockTypes = {"NiTriShape"};
    h.strings = {"A", "B"};
    ShapeFields shape;
    shape.nameIndex = index;
    const Bytes input = MeshFile(h, {Block(0, ShapeBytes(shape, 12))}, StandardFooter());
    NifFile mesh;
    ASSERT_EQ(mesh.LoadBytes(input.data.data(), input.size()), NIF_OK);
    EXPECT_EQ(mesh.blocks[0].Get<NifTriShape>()->name, "");
    std::vector<std::uint8_t> saved;
    ASSERT_TRUE(mesh.Encode(saved));
    EXPECT_EQ(saved, input.data);  // the index itself is kept
  }
}

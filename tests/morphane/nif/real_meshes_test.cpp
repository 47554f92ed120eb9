#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "morphane/nif/nif_file.h"
#include "platform/files.h"
#include "tests/morphane/nif/bs_positions.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string REAL_NIF = std::string(REAL_DATA_DIR) + "/nif/";
const std::string REAL_NIF_SE = std::string(REAL_DATA_DIR) + "/nif-se/";

// The shape names are compared as an ordered list, so they must stand in the order in which
// GetShapeNames reports them.
struct RealMesh {
  const char* file;
  std::uint32_t userVersion;
  std::vector<std::string> shapes;
};

// The last mesh covers the older user version and is expected to report no shapes, so the vertex
// checks don't run for it.
const std::vector<RealMesh> MESHES = {
    {"malebody_1.nif", 12, {"MaleUnderwear_1", "MaleUnderwearBody:0"}},
    {"malehands_1.nif", 12, {"HandMaleBig3rd"}},
    {"daedriccuirass_1.nif", 12, {"TorsoLow:0", "MaleTorsoGlow"}},
    {"troll.nif", 12, {"Troll Frost:0", "Troll Frost:1"}},
    {"127smg.nif", 11, {}},
};

// The input as a save must write it: the three short header texts lose the zero their
// stored length counts; everything else stays byte for byte.
std::vector<std::uint8_t> ExpectedSave(const std::vector<std::uint8_t>& input) {
  // The first 56 bytes are copied unchanged; the length byte of the first text follows them.
  std::vector<std::uint8_t> out(input.begin(), input.begin() + 56);
  std::size_t at = 56;
  for (int text = 0; text < 3; ++text) {
    const std::size_t length = input[at];
    // The search is limited to the stored length, so a zero in a later field isn't taken for the
    // end of this text. Stored bytes 03 61 62 00 give kept = 2 and come out as 02 61 62.
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(&input[at + 1], 0, length));
    std::size_t kept = zero ? static_cast<std::size_t>(zero - &input[at + 1]) : length;
    // A text that is empty, whether stored with length 0 or as a lone zero, is written as length 1
    // and a zero byte.
    if (kept == 0) {
      out.push_back(1);
      out.push_back(0);
    } else {
      out.push_back(static_cast<std::uint8_t>(kept));
      out.insert(out.end(), input.begin() + at + 1, input.begin() + at + 1 + kept);
    }
    // The step uses the stored length and not the kept one, because it moves through the input.
    at += 1 + length;
  }
  out.insert(out.end(), input.begin() + at, input.end());
  return out;
}

std::vector<std::string> MeshFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".nif") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct LoadedSE {
  std::vector<std::uint8_t> input;
  NifFile mesh;
  std::vector<std::uint8_t> saved;  // what a save without edits writes
  std::vector<nif_test::ShapePositions> shapes;
};

void LoadSE(const std::string& path, LoadedSE& loaded) {
  ASSERT_TRUE(platform::ReadWholeFile(path, loaded.input));
  ASSERT_EQ(loaded.mesh.Load(path), NIF_OK);
  loaded.saved = ExpectedSave(loaded.input);
  ASSERT_TRUE(nif_test::FindBSPositions(loaded.saved, loaded.shapes));
}

void PutFloat(std::vector<std::uint8_t>& bytes, std::size_t at, float value) { std::memcpy(&bytes[at], &value, 4); }

}  // namespace

TEST(NifRealMeshesSE, LoadRoundTripByteForByte) {
  if (!std::filesystem::is_directory(REAL_NIF_SE)) GTEST_SKIP() << "no real meshes at " << REAL_NIF_SE;
  const std::vector<std::string> files = MeshFilesIn(REAL_NIF_SE);
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    LoadedSE loaded;
    LoadSE(path, loaded);
    EXPECT_EQ(loaded.mesh.header.userVersion2, 100u);
    test_support::TempFolder folder;
    ASSERT_EQ(loaded.mesh.Save(folder.At("out.nif")), NIF_OK);
    EXPECT_EQ(folder.ReadBytes("out.nif"), loaded.saved);
  }
}

TEST(NifRealMeshesSE, ShapesGiveThePositionsTheirBytesHold) {
  if (!std::filesystem::is_directory(REAL_NIF_SE)) GTEST_SKIP() << "no real meshes at " << REAL_NIF_SE;
  for (const std::string& path : MeshFilesIn(REAL_NIF_SE)) {
    SCOPED_TRACE(path);
    LoadedSE loaded;
    LoadSE(path, loaded);
    std::vector<std::string> names;
    loaded.mesh.GetShapeNames(names);
    ASSERT_EQ(names.size(), loaded.shapes.size());
    for (std::size_t s = 0; s < names.size(); ++s) {
      const nif_test::ShapePositions& expected = loaded.shapes[s];
      SCOPED_TRACE(expected.name);
      EXPECT_EQ(names[s], expected.name);
      ASSERT_FALSE(expected.copies.empty());
      std::vector<Vector3> vertices;
      ASSERT_TRUE(loaded.mesh.GetVertices(expected.name, vertices));
      for (const nif_test::PositionCopy& copy : expected.copies) {
        ASSERT_EQ(copy.offsets.size(), vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
          float xyz[3];
          nif_test::ReadPosition(loaded.saved, copy, i, xyz);
          ASSERT_EQ(vertices[i].x, xyz[0]) << i;
          ASSERT_EQ(vertices[i].y, xyz[1]) << i;
          ASSERT_EQ(vertices[i].z, xyz[2]) << i;
        }
      }
      std::vector<Triangle> triangles;
      ASSERT_TRUE(loaded.mesh.GetTriangles(expected.name, triangles));
      for (const Triangle& t : triangles) {
        ASSERT_LT(std::max({t.a, t.b, t.c}), vertices.size());
      }
    }
  }
}

TEST(NifRealMeshesSE, AnEditMovesEveryCopyOfTheMovedVerticesAndNothingElse) {
  if (!std::filesystem::is_directory(REAL_NIF_SE)) GTEST_SKIP() << "no real meshes at " << REAL_NIF_SE;
  const Vector3 delta{0.75f, -1.5f, 0.03125f};
  for (const std::string& path : MeshFilesIn(REAL_NIF_SE)) {
    SCOPED_TRACE(path);
    LoadedSE loaded;
    LoadSE(path, loaded);
    std::vector<std::uint8_t> expected = loaded.saved;
    for (const nif_test::ShapePositions& shape : loaded.shapes) {
      std::vector<Vector3> vertices;
      ASSERT_TRUE(loaded.mesh.GetVertices(shape.name, vertices));
      for (std::size_t i = 0; i < vertices.size(); i += 3) {
        vertices[i] = {vertices[i].x + delta.x, vertices[i].y + delta.y, vertices[i].z + delta.z};
        for (const nif_test::PositionCopy& copy : shape.copies) {
          PutFloat(expected, copy.offsets[i], vertices[i].x);
          PutFloat(expected, copy.offsets[i] + 4, vertices[i].y);
          PutFloat(expected, copy.offsets[i] + 8, vertices[i].z);
        }
      }
      loaded.mesh.SetVertices(shape.name, vertices);
    }
    std::vector<std::uint8_t> edited;
    ASSERT_TRUE(loaded.mesh.Encode(edited));
    ASSERT_EQ(edited.size(), expected.size());
    EXPECT_NE(edited, loaded.saved);
    EXPECT_TRUE(edited == expected);
  }
}

TEST(NifRealMeshes, LoadRoundTripAndGiveTheirVertices) {
  if (!std::filesystem::is_directory(REAL_NIF)) GTEST_SKIP() << "no real meshes at " << REAL_NIF;
  for (const RealMesh& real : MESHES) {
    SCOPED_TRACE(real.file);
    const std::string path = REAL_NIF + real.file;
    std::vector<std::uint8_t> input;
    ASSERT_TRUE(platform::ReadWholeFile(path, input));
    NifFile mesh;
    ASSERT_EQ(mesh.Load(path), NIF_OK);
    EXPECT_EQ(mesh.header.userVersion, real.userVersion);
    EXPECT_EQ(mesh.blocks.size(), mesh.header.numBlocks);

    test_support::TempFolder folder;
    ASSERT_EQ(mesh.Save(folder.At("out.nif")), NIF_OK);
    const std::vector<std::uint8_t> saved = folder.ReadBytes("out.nif");
    EXPECT_EQ(saved, ExpectedSave(input));

    std::vector<std::string> names;
    EXPECT_EQ(mesh.GetShapeNames(names), static_cast<std::int32_t>(real.shapes.size()));
    EXPECT_EQ(names, real.shapes);
    for (const std::string& name : names) {
      std::vector<Vector3> vertices;
      ASSERT_TRUE(mesh.GetVertices(name, vertices)) << name;
      const NifTriShapeData* geometry = mesh.ShapeGeometry(*mesh.FindShape(name));
      ASSERT_NE(geometry, nullptr);
      // Guards the bounds loop below, which would pass without checking anything on an empty list.
      EXPECT_GT(vertices.size(), 100u);
      EXPECT_EQ(vertices.size(), geometry->numVertices);
      // Only a flag of exactly 1 means that the list is present.
      EXPECT_EQ(geometry->normals.size(), geometry->hasNormals == 1 ? vertices.size() : 0u);
      EXPECT_EQ(geometry->triangles.size(), geometry->hasTriangles == 1 ? geometry->numTriangles : 0u);
      // Every position lies inside the bounds the file records for it.
      for (const Vector3& v : vertices) {
        const float dx = v.x - geometry->center.x, dy = v.y - geometry->center.y,
                    dz = v.z - geometry->center.z;
        // The slack absorbs float rounding: a radius of 50 allows a distance of about 50.06.
        EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), geometry->radius * 1.001f + 0.01f);
      }
    }
  }
}

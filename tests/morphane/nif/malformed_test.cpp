/*
 * Damages a small valid mesh file in many ways and checks that loading reports NIF_MALFORMED
 * without leaving partial results. The fixture has three blocks: a node, a shape and its data.
 * Tests cut it short, patch single counts or sizes at computed offsets, or claim huge counts in a
 * tiny file. Loads go into an empty document or over a good one, which must survive a failure
 * unchanged.
 */
#include <gtest/gtest.h>

#include <functional>

#include "morphane/nif/nif_file.h"
#include "tests/morphane/nif/nif_bytes.h"

using namespace nif_test;

namespace {

// Block type numbers are positions in this list: 0 to 2.
FixtureHeader ShapeHeader() {
  FixtureHeader h;
  h.blockTypes = {"NiNode", "NiTriShape", "NiTriShapeData"};
  h.strings = {"Root", "Body"};
  return h;
}

// nameIndex 1 selects "Body" from the header's strings, and dataRef 2 points at the third block
// returned here.
std::vector<FixtureBlock> ShapeBlocks() {
  ShapeFields shape;
  shape.nameIndex = 1;
  shape.dataRef = 2;
  shape.materials = {"skin"};
  DataFields data;
  data.matchGroups = {{0, 1}};
  return {Block(0, Bytes().U32(0).U32(1)), Block(1, ShapeBytes(shape, 12)), Block(2, DataBytes(data, 12))};
}

// Building the file with an empty footer makes its length the offset just past the last block.
std::size_t EndOfBlocks() {
  return MeshFile(ShapeHeader(), ShapeBlocks(), Bytes()).size();
}

// Loads `bytes` into a document that already holds a good mesh, and checks the failure left it
// untouched.
std::int32_t LoadOverGoodMesh(const std::vector<std::uint8_t>& bytes) {
  const Bytes good = MeshFile(ShapeHeader(), ShapeBlocks(), StandardFooter());
  NifFile mesh;
  EXPECT_EQ(mesh.LoadBytes(good.data.data(), good.size()), NIF_OK);
  const std::int32_t result = mesh.LoadBytes(bytes.data(), bytes.size());
  if (result != NIF_OK) {
    std::vector<std::uint8_t> encoded;
    // Re-encoding and comparing bytes covers the whole document; it relies on a good mesh encoding
    // to exactly the bytes it was loaded from.
    EXPECT_TRUE(mesh.Encode(encoded));
    EXPECT_EQ(encoded, good.data);
  }
  return result;
}

// Overwrites the 32-bit value at `offset`.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  // Lowest byte first, as the file stores it: 0x14020007 becomes 07 00 02 14. The caller must
  // leave room for four bytes.
  for (int b = 0; b < 4; ++b) bytes[offset + b] = static_cast<std::uint8_t>(value >> (8 * b));
}

}  // namespace

// Tries each length from 0 to the full file. A cut inside the footer still loads; an earlier one
// must leave both the block list and the header count empty.
TEST(NifMalformed, EveryCutBeforeTheLastBlockEndsIsRejected) {
  const Bytes whole = MeshFile(ShapeHeader(), ShapeBlocks(), StandardFooter());
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    // An exact-size copy, so a sanitizer sees any read past the cut.
    const std::vector<std::uint8_t> cut(whole.data.begin(), whole.data.begin() + length);
    NifFile mesh;
    const std::int32_t result = mesh.LoadBytes(cut.data(), cut.size());
    if (length < EndOfBlocks()) {
      EXPECT_EQ(result, NIF_MALFORMED);
      EXPECT_TRUE(mesh.blocks.empty());
      EXPECT_EQ(mesh.header.numBlocks, 0u);
    } else {
      EXPECT_EQ(result, NIF_OK);  // the footer is not needed
    }
  }
}

TEST(NifMalformed, CountsAndSizesThatDoNotFitAreRejected) {
  const Bytes whole = MeshFile(ShapeHeader(), ShapeBlocks(), StandardFooter());
  // Offsets into the fixture: numBlocks at 48; then creator, two export texts, the type count
  // and names, the type indexes and sizes.
  const std::size_t typesAt = 56 + 1 + 6 + 1 + 8 + 1 + 8;
  // Each type name takes a 4-byte length plus its characters. With typesAt at 81 this gives 125,
  // so the sizes start at 131 and the string count is at 143.
  const std::size_t typeIndexAt = typesAt + 2 + (4 + 6) + (4 + 10) + (4 + 14);
  const std::size_t sizesAt = typeIndexAt + 3 * 2;
  const std::size_t numStringsAt = sizesAt + 3 * 4;
  // The shape's offset is counted back from the end of the blocks, which avoids adding up the
  // strings and groups in between.
  const std::size_t shapeAt = EndOfBlocks() - ShapeBlocks()[2].bytes.size() - ShapeBlocks()[1].bytes.size();
  const std::size_t dataAt = shapeAt + ShapeBlocks()[1].bytes.size();
  ASSERT_EQ(whole.data[typeIndexAt + 4], 2);  // the offsets above point where they should
  ASSERT_EQ(whole.data[sizesAt + 4], ShapeBlocks()[1].bytes.size());

  struct Corruption {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
  };
  // Patches are small where possible. dataAt + 5 is the high byte of the 16-bit vertex count, so
  // 0xFF there claims at least 65280 vertices. The long sum for the material count steps over the
  // 80 bytes of shape fields before it.
  const std::vector<Corruption> corruptions = {
      {"four billion blocks", [](auto& b) { Put32(b, 48, 0xFFFFFFFF); }},
      {"one block too many", [](auto& b) { Put32(b, 48, 4); }},
      {"block type index past the list", [&](auto& b) { b[typeIndexAt] = 3; }},
      {"raw block size past the end", [&](auto& b) { Put32(b, sizesAt, 0x7FFFFFF0); }},
      {"shape data recorded longer than decoded", [&](auto& b) { Put32(b, sizesAt + 8, b[sizesAt + 8] + 8); }},
      {"shape data recorded shorter than decoded", [&](auto& b) { Put32(b, sizesAt + 8, b[sizesAt + 8] - 1); }},
      {"shape recorded shorter than decoded", [&](auto& b) { Put32(b, sizesAt + 4, b[sizesAt + 4] - 4); }},
      {"string table count past the end", [&](auto& b) { Put32(b, numStringsAt, 0x40000000); }},
      {"type name longer than the file", [&](auto& b) { Put32(b, typesAt + 2, 0xFFFFFF00); }},
      {"vertex count larger than its block", [&](auto& b) { b[dataAt + 5] = 0xFF; }},
      {"material count larger than its block", [&](auto& b) { Put32(b, shapeAt + 4 + 4 + 4 + 4 + 12 + 36 + 4 + 12, 0x10000000); }},
  };
  for (const Corruption& c : corruptions) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = whole.data;
    c.apply(bytes);
    // Makes sure the patch really changed something; otherwise a rejection would prove nothing.
    ASSERT_NE(bytes, whole.data);
    EXPECT_EQ(LoadOverGoodMesh(bytes), NIF_MALFORMED);
  }
}

// The counts must be checked against the bytes that remain before anything is sized by them, and
// the header's type list must not be left half filled.
TEST(NifMalformed, TinyFileClaimingManyBlocksCostsNothing) {
  // 20 bytes past the version line, claiming 2^32 - 1 blocks and as many types and strings.
  Bytes tiny;
  tiny.Chars(VERSION_LINE).Chars("\n").U32(0x14020007).U8(1).U32(12).U32(0xFFFFFFFF).U32(0);
  tiny.U8(0).U8(0).U8(0).U16(0xFFFF);
  NifFile mesh;
  EXPECT_EQ(mesh.LoadBytes(tiny.data.data(), tiny.size()), NIF_MALFORMED);
  EXPECT_TRUE(mesh.blocks.empty());
  EXPECT_TRUE(mesh.header.blockTypes.empty());
}

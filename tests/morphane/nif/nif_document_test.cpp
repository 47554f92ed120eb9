#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>

#include "morphane/nif/nif_file.h"
#include "platform/files.h"
#include "tests/morphane/nif/nif_bytes.h"
#include "tests/support/temp_folder.h"

using namespace nif_test;

namespace {

// Writes `input` to a file, loads it, saves it again and returns what was saved.
std::vector<std::uint8_t> SaveLoaded(const Bytes& input, NifFile& mesh) {
  // These checks are EXPECT and not ASSERT because a GoogleTest ASSERT returns without a value and
  // so compiles only in functions returning void. After a failed load the save is still tried, so
  // one fault can report several failures.
  test_support::TempFolder folder;
  folder.WriteBytes("in.nif", input.data);
  EXPECT_EQ(mesh.Load(folder.At("in.nif")), NIF_OK);
  EXPECT_EQ(mesh.Save(folder.At("out.nif")), NIF_OK);
  return folder.ReadBytes("out.nif");
}

// For callers that need only the saved bytes; the loaded document is dropped on return.
std::vector<std::uint8_t> SaveLoaded(const Bytes& input) {
  NifFile mesh;
  return SaveLoaded(input, mesh);
}

// Besides a plain node type, the names are near misses of decoded ones: one is longer, one differs
// in case and one lacks its last letter. A lookup by prefix or without regard to case would decode
// these blocks and break the test.
FixtureHeader RawHeader() {
  FixtureHeader h;
  h.blockTypes = {"NiNode", "NiTriShapeDataExtra", "niTriShape", "NiTriShap"};
  h.strings = {"Scene Root", "Other"};
  return h;
}

// Type 0 is used by the first and the last block, so the type index of a block can't be mistaken
// for its position. The block without bytes stands before another one, which shows that a length
// of 0 doesn't shift what follows.
std::vector<FixtureBlock> RawBlocks() {
  return {Block(0, Bytes().U32(0).U32(7).U32(9)), Block(1, Bytes().U8(1).U8(2).U8(3)),
          Block(2, Bytes().U32(0xDEADBEEF)), Block(3, Bytes()), Block(0, Bytes().U16(5))};
}

}  // namespace

TEST(NifDocument, RawBlocksRoundTripWithStandardFooter) {
  const Bytes input = MeshFile(RawHeader(), RawBlocks(), Bytes().U32(3).U32(2).U32(1).U8(9));
  NifFile mesh;
  EXPECT_EQ(SaveLoaded(input, mesh), MeshFile(RawHeader(), RawBlocks(), StandardFooter()).data);

  // Names that only begin with a decoded type, or differ in case, stay raw.
  ASSERT_EQ(mesh.blocks.size(), 5u);
  for (const NifAnyBlock& block : mesh.blocks) EXPECT_EQ(BlockRecord(block).kind, NifBlockKind::Raw);
  const auto& empty = *mesh.blocks[3].Get<NifRawBlock>();
  EXPECT_EQ(empty.size, 0u);
  EXPECT_TRUE(empty.bytes.empty());
  EXPECT_EQ(mesh.blocks[2].Get<NifRawBlock>()->bytes,
            (std::vector<std::uint8_t>{0xEF, 0xBE, 0xAD, 0xDE}));
  EXPECT_EQ(mesh.header.version, 0x14020007u);
  EXPECT_EQ(mesh.header.userVersion2, 83u);
  EXPECT_EQ(mesh.header.maxStringLength, 33u);
  EXPECT_EQ(mesh.header.strings, RawHeader().strings);
  EXPECT_EQ(mesh.header.blockSizes, (std::vector<std::uint32_t>{12, 3, 4, 0, 2}));
}

TEST(NifDocument, VersionLineEndsInOneLineFeed) {
  // The endings mix blanks, tabs, carriage returns, vertical tabs, form feeds and a second line
  // feed. The reader has to take the whole run, since one left-over byte would shift all header
  // fields after it; the save then writes a single line feed.
  for (const std::string lineEnd : {"\n", "\r\n", " \t\r\n\n", "\x0b\x0c\n"}) {
    FixtureHeader crlf = RawHeader();
    crlf.lineEnd = lineEnd;
    NifFile mesh;
    EXPECT_EQ(SaveLoaded(MeshFile(crlf, RawBlocks(), StandardFooter()), mesh),
              MeshFile(RawHeader(), RawBlocks(), StandardFooter()).data);
    EXPECT_EQ(mesh.header.versionLine, VERSION_LINE + "\n");
  }
}

TEST(NifDocument, TextsAreWrittenBackNormalised) {
  // Stored: creator "abc" with its zero counted, an empty export text of length 0, a table
  // entry cut at an inner zero, and an empty table entry.
  auto withTexts = [](const std::string& creator, const std::string& info1,
                      const std::vector<std::string>& strings) {
    FixtureHeader h = RawHeader();
    h.creator = creator;
    h.exportInfo1 = info1;
    h.strings = strings;
    return MeshFile(h, RawBlocks(), StandardFooter());
  };
  // The lengths 4 and 5 are passed explicitly because a string built from a bare literal would end
  // at its first zero byte.
  const Bytes stored = withTexts(std::string("abc\0", 4), "", {std::string("ab\0cd", 5), ""});
  // An empty text is written as length 1 and one zero byte. The empty export text and the empty
  // table entry therefore each grow by a byte, while "abc" and "ab" lose their zero and what
  // follows it.
  const Bytes normalised = withTexts("abc", std::string(1, '\0'), {"ab", std::string(1, '\0')});
  NifFile mesh;
  EXPECT_EQ(SaveLoaded(stored, mesh), normalised.data);
  EXPECT_EQ(mesh.header.creator, "abc");
  EXPECT_EQ(mesh.header.exportInfo1, "");
  EXPECT_EQ(mesh.header.strings, (std::vector<std::string>{"ab", ""}));
}

TEST(NifDocument, GroupEntriesAreCarriedThrough) {
  FixtureHeader h = RawHeader();
  h.numGroups = 3;
  const Bytes input = MeshFile(h, RawBlocks(), StandardFooter());
  NifFile mesh;
  EXPECT_EQ(SaveLoaded(input, mesh), input.data);
  EXPECT_EQ(mesh.header.groups, (std::vector<std::uint32_t>{100, 101, 102}));
  // The first block still starts after the groups.
  EXPECT_EQ(mesh.blocks[0].Get<NifRawBlock>()->bytes.size(), 12u);
}

TEST(NifDocument, MissingFilesAndFoldersReportCannotOpen) {
  test_support::TempFolder folder;
  NifFile mesh;
  EXPECT_EQ(mesh.Load(folder.At("absent.nif")), NIF_CANNOT_OPEN);
  EXPECT_TRUE(mesh.blocks.empty());
  EXPECT_EQ(mesh.header.numBlocks, 0u);

  folder.WriteBytes("in.nif", MeshFile(RawHeader(), RawBlocks(), StandardFooter()).data);
  ASSERT_EQ(mesh.Load(folder.At("in.nif")), NIF_OK);
  // Save doesn't create missing parent folders; the next check makes sure that not even the first
  // of them appeared.
  EXPECT_EQ(mesh.Save(folder.At("no/such/folder/out.nif")), NIF_CANNOT_OPEN);
  EXPECT_FALSE(platform::FolderExists(folder.At("no")));

  // A save whose last step fails (a folder stands where the file should go) reports it and
  // leaves no temporary file behind.
  folder.MakeFolder("taken.nif");
  folder.WriteText("taken.nif/inside.txt", "kept");
  EXPECT_EQ(mesh.Save(folder.At("taken.nif")), NIF_CANNOT_OPEN);
  EXPECT_EQ(folder.ReadText("taken.nif/inside.txt"), "kept");
  // The iterator doesn't descend into subfolders, so the text inside taken.nif isn't counted. A
  // temporary file left beside the target would make the count 3.
  const auto entries = std::distance(std::filesystem::directory_iterator(folder.path()),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 2);  // in.nif and taken.nif
}

TEST(NifDocument, InconsistentDocumentIsNotSavedOverAGoodFile) {
  test_support::TempFolder folder;
  const Bytes good = MeshFile(RawHeader(), RawBlocks(), StandardFooter());
  folder.WriteBytes("mesh.nif", good.data);
  NifFile mesh;
  ASSERT_EQ(mesh.Load(folder.At("mesh.nif")), NIF_OK);

  // Each copy breaks one rule that ties the header to the blocks, and the loaded document itself
  // stays intact. Here four blocks remain while the header still describes five.
  NifFile lostBlock = mesh;
  lostBlock.blocks.pop_back();
  NifFile shortSizes = mesh;
  shortSizes.header.blockSizes.pop_back();
  NifFile badTypeIndex = mesh;
  // The header lists four type names, so 3 is the last valid index and 4 the first one outside.
  badTypeIndex.header.blockTypeIndex[0] = 4;
  NifFile longText = mesh;
  // The creator's length is stored in one byte, which holds at most 255.
  longText.header.creator.assign(256, 'x');
  NifFile shapeUnderRawName = mesh;
  // Block 0 is recorded in the header as "NiNode", so a decoded shape in its place contradicts the
  // type name it would be saved under.
  shapeUnderRawName.blocks[0] = NifTriShape();
  // All of them are saved over the same good file, which is read back after each attempt so that
  // damage is pinned to the document that caused it.
  for (const NifFile* broken : {&lostBlock, &shortSizes, &badTypeIndex, &longText, &shapeUnderRawName}) {
    EXPECT_EQ(broken->Save(folder.At("mesh.nif")), NIF_MALFORMED);
    EXPECT_EQ(folder.ReadBytes("mesh.nif"), good.data);
  }
}

TEST(NifDocument, ShapeWhoseLengthChangesGetsItsNewSizeRecorded) {
  // A material name stored with its zero counted is written one byte shorter; the saved header
  // must record the shorter block, or every later block would be read from the wrong place.
  FixtureHeader h;
  h.blockTypes = {"NiTriShape", "NiNode"};
  h.strings = {"Shape"};
  ShapeFields stored;
  stored.materials = {std::string("skin\0", 5)};
  ShapeFields normalised;
  normalised.materials = {"skin"};
  const Bytes tail = Bytes().U32(77);
  const Bytes input =
      MeshFile(h, {Block(0, ShapeBytes(stored, 12)), Block(1, tail)}, StandardFooter());
  const Bytes expected =
      MeshFile(h, {Block(0, ShapeBytes(normalised, 12)), Block(1, tail)}, StandardFooter());
  const std::vector<std::uint8_t> saved = SaveLoaded(input);
  EXPECT_EQ(saved, expected.data);

  NifFile reloaded;
  ASSERT_EQ(reloaded.LoadBytes(saved.data(), saved.size()), NIF_OK);
  EXPECT_EQ(reloaded.blocks[1].Get<NifRawBlock>()->bytes, tail.data);
}

// A save hands a mesh's long lists and raw blocks to the file from where the document holds them;
// the file is the same, down to a block size the header must record anew.
TEST(NifDocument, LongListsGoToTheFileFromTheDocumentInTheirPlaces) {
  FixtureHeader h;
  h.blockTypes = {"NiTriShape", "NiTriShapeData", "NiNode"};
  h.strings = {"Shape"};
  ShapeFields stored;
  stored.materials = {std::string("skin\0", 5)};
  ShapeFields normalised;
  normalised.materials = {"skin"};
  DataFields data;
  data.vertices = 2000;  // 24,000 bytes a list
  data.triangles = 1500;
  Bytes longRaw;
  for (std::uint32_t k = 0; k < 3000; ++k) longRaw.U16(k * 7);
  const Bytes shortRaw = Bytes().U32(77);
  auto file = [&](const ShapeFields& shape) {
    return MeshFile(h,
                    {Block(0, ShapeBytes(shape, 12)), Block(1, DataBytes(data, 12)), Block(2, shortRaw),
                     Block(2, longRaw), Block(2, shortRaw)},
                    StandardFooter());
  };
  const Bytes expected = file(normalised);
  NifFile mesh;
  EXPECT_EQ(SaveLoaded(file(stored), mesh), expected.data);

  NifEncoding encoding;
  ASSERT_TRUE(mesh.Encode(encoding));
  EXPECT_FALSE(encoding.borrowed.empty());
  EXPECT_LT(encoding.bytes.size(), expected.size() / 4);
  std::vector<std::uint8_t> whole;
  ASSERT_TRUE(mesh.Encode(whole));
  EXPECT_EQ(whole, expected.data);
}

// The second file has one block where the first had five. Comparing the full encoding also catches
// left-overs in tables that the single checks don't look at, such as the block sizes or type
// indexes.
TEST(NifDocument, LoadReplacesWhatTheDocumentHeld) {
  const Bytes first = MeshFile(RawHeader(), RawBlocks(), StandardFooter());
  FixtureHeader other = RawHeader();
  other.creator = "second";
  const Bytes second = MeshFile(other, {Block(0, Bytes().U8(4))}, StandardFooter());
  NifFile mesh;
  ASSERT_EQ(mesh.LoadBytes(first.data.data(), first.size()), NIF_OK);
  ASSERT_EQ(mesh.LoadBytes(second.data.data(), second.size()), NIF_OK);
  EXPECT_EQ(mesh.blocks.size(), 1u);
  EXPECT_EQ(mesh.header.creator, "second");
  std::vector<std::uint8_t> encoded;
  ASSERT_TRUE(mesh.Encode(encoded));
  EXPECT_EQ(encoded, second.data);
}

namespace {
std::size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}
}  // namespace

// A mesh of a million empty blocks is 6 MB, six bytes a block in the header. A build holds two
// documents of it at once, and neither may cost more than ten times the file.
TEST(NifDocument, AMillionEmptyBlocksCostAFewTimesTheirBytes) {
  FixtureHeader header;
  header.blockTypes = {"NiNode"};
  const Bytes file = MeshFile(header, std::vector<FixtureBlock>(1000000, Block(0, Bytes())), StandardFooter());
  const std::size_t before = HeapInUse();
  NifFile mesh;
  ASSERT_EQ(mesh.LoadBytes(file.data.data(), file.size()), NIF_OK);
  ASSERT_EQ(mesh.blocks.size(), 1000000u);
  EXPECT_LE(HeapInUse() - before, 10 * file.size());
  NifFile copy = mesh;
  EXPECT_LE(HeapInUse() - before, 20 * file.size());
  std::vector<std::uint8_t> saved;
  ASSERT_TRUE(copy.Encode(saved));
  EXPECT_EQ(saved, file.data);
}

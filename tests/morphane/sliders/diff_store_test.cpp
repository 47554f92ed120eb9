#include "morphane/sliders/diff_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;

// One record of the file, 16 bytes long: the vertex index and then the three offsets.
struct Entry {
  std::int32_t index;
  float x, y, z;
};

// Lays out a slider data file byte by byte, independently of the code under test.
class FileBytes {
 public:
  // Writes the lowest byte first. The value is made unsigned before shifting, so negative numbers
  // give their two's complement bytes: -1 becomes FF FF FF FF.
  FileBytes& Int(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
    return *this;
  }
  // Copies the bit pattern instead of converting the number, which keeps negative zero and the
  // smallest denormals intact.
  FileBytes& Float(float f) { return Int(std::bit_cast<std::int32_t>(f)); }
  FileBytes& Add(const Entry& e) { return Int(e.index).Float(e.x).Float(e.y).Float(e.z); }
  // Drops bytes from the end to imitate a truncated file; n must not exceed the current size, or
  // the subtraction wraps round.
  FileBytes& Cut(std::size_t n) {
    bytes.resize(bytes.size() - n);
    return *this;
  }
  std::vector<std::uint8_t> bytes;
};

// The held entries are the expected ones, ascending.
void ExpectSet(const SliderData& set, std::vector<Entry> expected, const std::string& what) {
  std::sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
  ASSERT_EQ(set.indices.size(), expected.size()) << what;
  ASSERT_EQ(set.offsets.size(), expected.size()) << what;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(set.indices[k], expected[k].index) << what << ": entry " << k;
    EXPECT_EQ(set.offsets[k].x, expected[k].x) << what << ": entry " << k;
    EXPECT_EQ(set.offsets[k].y, expected[k].y) << what << ": entry " << k;
    EXPECT_EQ(set.offsets[k].z, expected[k].z) << what << ": entry " << k;
  }
}

TEST(DiffStore, LoadSetReadsWhatTheFileHolds) {
  const Entry a{7, 1.5f, -2, 0.25f}, b{3, 0, 0, 9}, c{7, -4, 5, 6}, d{-2, 1, 1, 1}, e{5, 1, 2, 3};
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<Entry> expected;
  } cases[] = {
      {"count 0", FileBytes().Int(0).bytes, {}},
      {"entries in any order", FileBytes().Int(2).Add(a).Add(b).bytes, {a, b}},
      {"a later entry for the same index replaces", FileBytes().Int(2).Add(a).Add(c).bytes, {c}},
      {"descending, with repeats", FileBytes().Int(5).Add(a).Add(e).Add(b).Add(c).Add(d).bytes, {c, e, b, d}},
      {"offsets that are not finite are dropped",
       FileBytes().Int(5).Add({1, nan, 0, 0}).Add(b).Add({4, 0, inf, 0}).Add({6, 0, 0, -inf}).Add(e).bytes, {b, e}},
      {"a dropped entry leaves the earlier one of its index", FileBytes().Int(2).Add(a).Add({7, 0, nan, 0}).bytes, {a}},
      {"a negative index is kept as data", FileBytes().Int(1).Add(d).bytes, {d}},
      {"bytes after the counted entries are ignored", FileBytes().Int(1).Add(a).Add(b).bytes, {a}},
      {"negative count reads nothing", FileBytes().Int(-1).Add(a).bytes, {}},
      {"count larger than the file keeps the whole entries", FileBytes().Int(3).Add(a).Add(b).Cut(0).bytes, {a, b}},
      {"a half entry at the end is dropped", FileBytes().Int(3).Add(a).Add(b).Cut(5).bytes, {a}},
      {"a huge count costs nothing", FileBytes().Int(std::numeric_limits<std::int32_t>::max()).Add(b).bytes, {b}},
      {"an empty file", {}, {}},
      {"a file shorter than its count", {5, 0}, {}},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    folder.WriteBytes("data.mrx", c.bytes);
    DiffStore store;
    ASSERT_EQ(store.LoadSet("Name", "Target", folder.At("data.mrx")), 0) << c.what;
    ExpectSet(*store.sets["Name"], c.expected, c.what);
    EXPECT_EQ(store.setTargets["Name"], "Target") << c.what;
  }
}

TEST(DiffStore, LoadingUnderANameReplacesItAndAMissingFileLeavesIt) {
  TempFolder folder;
  // The new file holds only index 2, so index 1 would still be there if loading merged instead of
  // replacing.
  const Entry old1{1, 1, 1, 1}, old2{2, 2, 2, 2}, fresh{2, 5, 5, 5};
  folder.WriteBytes("old.mrx", FileBytes().Int(2).Add(old1).Add(old2).bytes);
  folder.WriteBytes("new.mrx", FileBytes().Int(1).Add(fresh).bytes);
  folder.MakeFolder("folder.mrx");
  DiffStore store;
  ASSERT_EQ(store.LoadSet("N", "BodyA", folder.At("old.mrx")), 0);
  ASSERT_EQ(store.LoadSet("Other", "BodyB", folder.At("old.mrx")), 0);

  // A target different from the stored one is passed, so that a store which changed the target
  // before reading the file would be caught.
  EXPECT_EQ(store.LoadSet("N", "BodyC", folder.At("missing.mrx")), 1);
  EXPECT_EQ(store.LoadSet("N", "BodyC", folder.At("folder.mrx")), 1);
  ExpectSet(store.GetSet("N"), {old1, old2}, "after failed loads");
  EXPECT_EQ(store.setTargets["N"], "BodyA");

  ASSERT_EQ(store.LoadSet("N", "BodyC", folder.At("new.mrx")), 0);
  ExpectSet(store.GetSet("N"), {fresh}, "after replacement");
  EXPECT_EQ(store.setTargets["N"], "BodyC");
  ExpectSet(store.GetSet("Other"), {old1, old2}, "other name untouched");
  EXPECT_EQ(store.setTargets["Other"], "BodyB");
}

TEST(DiffStore, ApplySetAddsScaledOffsetsOnlyToItsTarget) {
  TempFolder folder;
  folder.WriteBytes("x.mrx", FileBytes().Int(1).Add({3, 1, 0, 0}).bytes);
  folder.WriteBytes("y.mrx", FileBytes().Int(2).Add({3, 0, 4, 0}).Add({0, 2, 2, 2}).bytes);
  DiffStore store;
  ASSERT_EQ(store.LoadSet("X on Body", "Body", folder.At("x.mrx")), 0);
  ASSERT_EQ(store.LoadSet("X on Hands", "Hands", folder.At("x.mrx")), 0);
  ASSERT_EQ(store.LoadSet("Y", "Body", folder.At("y.mrx")), 0);

  std::vector<Vector3> v(4, Vector3{2, 2, 2});
  // The offset of 1 scaled by 0.25 turns 2 into 2.25, and the second call makes it 2.5: each call
  // adds to the list as it stands and doesn't start again from a base.
  store.ApplySet("X on Body", "Body", 0.25f, v);
  EXPECT_EQ(v[3].x, 2.25f);
  store.ApplySet("X on Body", "Body", 0.25f, v);
  EXPECT_EQ(v[3].x, 2.5f);
  EXPECT_EQ(v[3].y, 2.0f);

  store.ApplySet("X on Hands", "Body", 1, v);  // loaded for another target
  store.ApplySet("X on Body", "body", 1, v);   // target names are case-sensitive
  store.ApplySet("X on Body", "Body", 0, v);
  EXPECT_EQ(v[3].x, 2.5f);

  // At vertex 3 this adds 4 * -0.5 = -2 to y, giving 0, and leaves the 2.5 in x. Vertex 0 goes
  // from 2 to 1, and vertices 1 and 2, which have no entry, stay at 2.
  store.ApplySet("Y", "Body", -0.5f, v);  // sums with what is there
  EXPECT_EQ(v[3].x, 2.5f);
  EXPECT_EQ(v[3].y, 0.0f);
  EXPECT_EQ(v[0].x, 1.0f);
  EXPECT_EQ(v[1].x, 2.0f);
  EXPECT_EQ(v[2].z, 2.0f);
}

// Two bodies shaped in one pass get each the bits their own pass would give them.
TEST(DiffStore, OffsetsAddedToTwoListsAtOnceAreThoseAddedToEachAlone) {
  SliderData data;
  data.indices = {-1, 0, 2, 5, 6};  // -1 and 6 lie outside the lists
  data.offsets = {{9, 9, 9}, {0.1f, -0.3f, 1e-7f}, {3.3f, 0, -2.2f}, {1e9f, -1e-9f, 0.7f}, {9, 9, 9}};
  const std::vector<Vector3> start = {{1.1f, 2.2f, 3.3f}, {4, 5, 6}, {-7.7f, 8.8f, 0}, {0, 0, 0}, {1, 1, 1},
                                      {0.3f, -0.3f, 1e-3f}};
  std::vector<Vector3> aloneA = start, aloneB = start, bothA = start, bothB = start;
  for (int pass = 0; pass < 2; ++pass) {
    AddOffsets(data, 0.37f, aloneA);
    AddOffsets(data, -1.6f, aloneB);
    AddOffsets(data, 0.37f, bothA, -1.6f, bothB);
  }
  for (std::size_t i = 0; i < start.size(); ++i) {
    for (const auto& [alone, both] : {std::pair{aloneA[i], bothA[i]}, std::pair{aloneB[i], bothB[i]}}) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(both.x), std::bit_cast<std::uint32_t>(alone.x)) << i;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(both.y), std::bit_cast<std::uint32_t>(alone.y)) << i;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(both.z), std::bit_cast<std::uint32_t>(alone.z)) << i;
    }
  }
  EXPECT_NE(aloneA[5].x, start[5].x);
  EXPECT_EQ(aloneA[1].x, start[1].x);
}

TEST(DiffStore, ApplySetOfANameNeverLoadedChangesNothingAndEntersIt) {
  DiffStore store;
  std::vector<Vector3> v(2, Vector3{1, 2, 3});
  store.ApplySet("Nothing", "Body", 1, v);
  store.ApplySet("Nothing", "", 1, v);
  for (const Vector3& p : v) {
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.z, 3);
  }
  ASSERT_EQ(store.sets.count("Nothing"), 1u);
  EXPECT_TRUE(store.sets["Nothing"]->indices.empty());
  ASSERT_EQ(store.setTargets.count("Nothing"), 1u);
  EXPECT_EQ(store.setTargets["Nothing"], "");
}

TEST(DiffStore, ApplySetSkipsIndexesOutsideTheVertexList) {
  TempFolder folder;
  // For a list of two vertices only index 1 of these five is valid; 2 is the first one past the
  // end. The extreme values would expose an index that is narrowed or wrapped before the range
  // check.
  folder.WriteBytes("d.mrx", FileBytes()
                                 .Int(5)
                                 .Add({-1, 9, 9, 9})
                                 .Add({std::numeric_limits<std::int32_t>::min(), 9, 9, 9})
                                 .Add({1, 1, 1, 1})
                                 .Add({2, 9, 9, 9})
                                 .Add({std::numeric_limits<std::int32_t>::max(), 9, 9, 9})
                                 .bytes);
  DiffStore store;
  ASSERT_EQ(store.LoadSet("D", "Body", folder.At("d.mrx")), 0);
  std::vector<Vector3> v(2, Vector3{0, 0, 0});
  store.ApplySet("D", "Body", 1, v);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].x, 0);
  EXPECT_EQ(v[1].x, 1);
  EXPECT_EQ(v[1].z, 1);

  // With no vertices even index 1 is out of range, and the list must not grow to make room for it.
  std::vector<Vector3> empty;
  store.ApplySet("D", "Body", 1, empty);
  EXPECT_TRUE(empty.empty());
}

TEST(DiffStore, AFileNamedManyTimesIsHeldOnceUntilItChanges) {
  TempFolder folder;
  folder.WriteBytes("Shared.mrx", FileBytes().Int(1).Add({3, 1, 0, 0}).bytes);
  DiffStore outfitA, outfitB;
  outfitB.cache = outfitA.cache;
  for (int k = 0; k < 200; ++k) {
    ASSERT_EQ(outfitA.LoadSet("A" + std::to_string(k), "Body", folder.At("Shared.mrx")), 0);
  }
  // Another spelling of the same file, from another outfit's store.
  ASSERT_EQ(outfitB.LoadSet("B", "Body", folder.path() + "/./SHARED.MRX"), 0);
  const SliderData* held = outfitA.sets["A0"].get();
  for (const auto& [name, data] : outfitA.sets) EXPECT_EQ(data.get(), held) << name;
  EXPECT_EQ(outfitB.sets["B"].get(), held);

  // Rewritten on disk: the next load reads the new content, what was loaded keeps the old.
  ASSERT_EQ(SaveDiffFile(folder.At("Shared.mrx"), DiffSet{{8, {2, 0, 0}}}), 0);
  ASSERT_EQ(outfitA.LoadSet("Fresh", "Body", folder.At("Shared.mrx")), 0);
  ExpectSet(*outfitA.sets["Fresh"], {{8, 2, 0, 0}}, "after the change");
  ExpectSet(*outfitA.sets["A0"], {{3, 1, 0, 0}}, "loaded before the change");
}

TEST(SaveDiffFile, WritesAscendingEntriesThatLoadBack) {
  TempFolder folder;
  DiffSet set;
  set[9] = {1.25f, -0.5f, 3};
  set[-4] = {0, 0, -7};
  set[0] = {std::numeric_limits<float>::denorm_min(), 1e30f, -0.0f};
  ASSERT_EQ(SaveDiffFile(folder.At("out.mrx"), set), 0);

  const auto expected = FileBytes()
                            .Int(3)
                            .Add({-4, 0, 0, -7})
                            .Add({0, std::numeric_limits<float>::denorm_min(), 1e30f, -0.0f})
                            .Add({9, 1.25f, -0.5f, 3})
                            .bytes;
  EXPECT_EQ(folder.ReadBytes("out.mrx"), expected);

  DiffStore store;
  ASSERT_EQ(store.LoadSet("Back", "T", folder.At("out.mrx")), 0);
  ExpectSet(store.GetSet("Back"), {{-4, 0, 0, -7}, {0, std::numeric_limits<float>::denorm_min(), 1e30f, 0}, {9, 1.25f, -0.5f, 3}},
            "round trip");
  ASSERT_NE(FindOffset(store.GetSet("Back"), 0), nullptr);
  EXPECT_TRUE(std::signbit(FindOffset(store.GetSet("Back"), 0)->z));

  ASSERT_EQ(SaveDiffFile(folder.At("empty.mrx"), DiffSet{}), 0);
  EXPECT_EQ(folder.ReadBytes("empty.mrx"), FileBytes().Int(0).bytes);
}

TEST(SaveDiffFile, AFileThatCannotBeWrittenFailsAndKeepsWhatWasThere) {
  TempFolder folder;
  DiffSet set;
  set[1] = {1, 2, 3};
  // As the folder doesn't exist, the file can't be created and the save reports 1.
  EXPECT_EQ(SaveDiffFile(folder.At("no such folder/out.mrx"), set), 1);
  folder.MakeFolder("taken.mrx");
  EXPECT_EQ(SaveDiffFile(folder.At("taken.mrx"), set), 1);

  // A save that succeeds does replace an existing file: the 4-byte file becomes 20 bytes, a count
  // and one entry.
  folder.WriteBytes("good.mrx", FileBytes().Int(0).bytes);
  ASSERT_EQ(SaveDiffFile(folder.At("good.mrx"), set), 0);
  EXPECT_EQ(folder.ReadBytes("good.mrx"), FileBytes().Int(1).Add({1, 1, 2, 3}).bytes);
}

}  // namespace

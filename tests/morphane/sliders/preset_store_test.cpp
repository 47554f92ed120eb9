/*
 * Pins down how PresetStore keeps a big and a small half for a slider of a preset, and how Set
 * merges new values into stored ones. A half that is negative or NaN counts as not given; whether
 * it then reads as missing or as 0 depends on whether the preset existed before the slider was
 * first set. Read gathers both getters into a Halves, so found flags and values can be compared
 * separately. A table case starts from a fresh store and replays its calls in order, since the
 * order decides the result.
 */
#include "morphane/sliders/preset_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The arguments of one PresetStore::Set call; a negative number leaves that half out.
struct SetCall {
  const char* slider;
  float big;
  float small;
};

struct Halves {
  bool bigFound;
  float big;
  bool smallFound;
  float small;
};

Halves Read(const PresetStore& store, const char* preset, const char* slider) {
  // Zeroed first, so that the floats are defined even when a getter finds nothing.
  Halves h{};
  h.bigFound = store.GetBig(preset, slider, h.big);
  h.smallFound = store.GetSmall(preset, slider, h.small);
  return h;
}

TEST(PresetStore, MergeTable) {
  struct Case {
    const char* what;
    std::vector<SetCall> calls;  // all into preset "P"
    const char* slider;          // the slider read back
    Halves expected;
  } cases[] = {
      {"first entry of a new preset keeps the missing half missing", {{"X", -1, 0.3f}}, "X", {false, 0, true, 0.3f}},
      {"new preset, big only", {{"X", 0.7f, -1}}, "X", {true, 0.7f, false, 0}},
      {"a slider new to an existing preset starts at zero", {{"Y", 0.5f, 0.5f}, {"X", -1, 0.3f}}, "X",
       {true, 0, true, 0.3f}},
      {"small then big fills both halves", {{"X", -1, 0.3f}, {"X", 0.8f, -1}}, "X", {true, 0.8f, true, 0.3f}},
      {"big then small fills both halves", {{"X", 0.8f, -1}, {"X", -1, 0.3f}}, "X", {true, 0.8f, true, 0.3f}},
      {"a later value wins", {{"X", 0.8f, 0.2f}, {"X", 0.1f, -1}}, "X", {true, 0.1f, true, 0.2f}},
      {"a negative half leaves the stored half", {{"X", 0.8f, 0.2f}, {"X", -0.5f, -3}}, "X",
       {true, 0.8f, true, 0.2f}},
      {"no value on a new preset gives nothing", {{"X", -1, -1}}, "X", {false, 0, false, 0}},
      {"no value on an existing preset gives zeros", {{"Y", 1, 1}, {"X", -1, -1}}, "X", {true, 0, true, 0}},
      {"values above one are kept", {{"X", 1.5f, 1.5f}}, "X", {true, 1.5f, true, 1.5f}},
      {"zero counts as given", {{"X", 0, 0}}, "X", {true, 0, true, 0}},
      {"a slider never set is not found", {{"X", 0.5f, 0.5f}}, "Z", {false, 0, false, 0}},
  };
  for (const auto& c : cases) {
    PresetStore store;
    // For "a slider new to an existing preset", Y creates P and X then joins with -1 and 0.3: its
    // big half is found and 0, where the first entry of a new preset would leave it missing.
    for (const auto& call : c.calls) store.Set("P", call.slider, call.big, call.small);
    Halves got = Read(store, "P", c.slider);
    EXPECT_EQ(got.bigFound, c.expected.bigFound) << c.what;
    EXPECT_EQ(got.smallFound, c.expected.smallFound) << c.what;
    // The 0 beside a false flag in the table is only a filler, so values are compared just when
    // both sides have one.
    if (got.bigFound && c.expected.bigFound) {
      EXPECT_FLOAT_EQ(got.big, c.expected.big) << c.what;
    }
    if (got.smallFound && c.expected.smallFound) {
      EXPECT_FLOAT_EQ(got.small, c.expected.small) << c.what;
    }
  }
}

TEST(PresetStore, NotANumberAndOtherPresetsAreNotFound) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PresetStore store;
  // NaN compares false with everything, so a test for negative numbers does not catch it by
  // itself. The preset is new here, so the half stays missing, as it would with -1.
  store.Set("P", "X", nan, 0.25f);
  Halves first = Read(store, "P", "X");
  EXPECT_FALSE(first.bigFound);
  EXPECT_TRUE(first.smallFound);

  // A NaN half is never stored over a given one either.
  store.Set("P", "X", 0.5f, -1);
  store.Set("P", "X", nan, nan);
  Halves second = Read(store, "P", "X");
  EXPECT_TRUE(second.bigFound);
  EXPECT_FLOAT_EQ(second.big, 0.5f);
  EXPECT_FLOAT_EQ(second.small, 0.25f);

  Halves otherPreset = Read(store, "Q", "X");
  EXPECT_FALSE(otherPreset.bigFound);
  EXPECT_FALSE(otherPreset.smallFound);
}

TEST(PresetStore, NamesInByteOrderAndClear) {
  PresetStore store;
  for (const char* name : {"slim", "NOVK Slim", "NOVK", "Athletic", "_x"}) store.Set(name, "X", 1, 1);
  std::vector<std::string> names{"kept"};
  store.GetNames(names);
  // "kept" shows that GetNames appends to the vector and does not sort what was there. In byte
  // order capitals come before the underscore (0x5F) and small letters after it, and NOVK comes
  // before the longer NOVK Slim.
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Athletic", "NOVK", "NOVK Slim", "_x", "slim"}));

  store.Clear();
  names.clear();
  store.GetNames(names);
  EXPECT_TRUE(names.empty());
  float v = 0;
  EXPECT_FALSE(store.GetBig("NOVK", "X", v));
}

}  // namespace

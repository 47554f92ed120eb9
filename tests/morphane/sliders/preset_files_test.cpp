#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "morphane/sliders/preset_store.h"
#include "platform/find_files.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;

// Adds the SliderPresets root, without which a file ends the scan. The presets text is pasted in
// unescaped, so it has to be well-formed XML already.
std::string PresetFile(const std::string& presets) {
  return "<?xml version=\"1.0\"?>\n<SliderPresets>\n" + presets + "</SliderPresets>\n";
}

// The names of "SliderPresets\*.xml" in the order the listing hands them out.
std::vector<std::string> ListingOrder() {
  std::vector<std::string> names;
  platform::FileSearch search;
  platform::FoundFile entry;
  // Any status but Found gives an empty list, for a failed search as well as for one without
  // matches. First already fills entry, hence the do-while: calling Next before the first
  // push_back would lose a name.
  if (search.First("SliderPresets\\*.xml", entry) != platform::FindStatus::Found) return names;
  do {
    names.push_back(entry.name);
  } while (search.Next(entry) == platform::FindStatus::Found);
  return names;
}

float Big(const PresetStore& store, const char* preset, const char* slider) {
  // -99 means "not found". No percentage in these tests comes to that value, so it cannot be
  // mistaken for a weight.
  float v = -99;
  return store.GetBig(preset, slider, v) ? v : -99;
}
float Small(const PresetStore& store, const char* preset, const char* slider) {
  float v = -99;
  return store.GetSmall(preset, slider, v) ? v : -99;
}

TEST(LoadPresetFiles, ReadsOnlyTheSetsPresetsWithSizesAndPercentages) {
  TempFolder folder;
  // Breasts has to stay the first slider: the checks below rely on it being the one that creates
  // the preset.
  folder.WriteText("SliderPresets/a.xml", PresetFile(R"(
  <Preset set="Body" name="NOVK">
    <SetSlider name="Breasts" size="small" value="30"/>
    <SetSlider name="Hips" size="big" value="150"/>
    <SetSlider name="Waist" size="both" value="33.5 percent"/>
    <SetSlider name="Arms" size="Small" value="40"/>
    <SetSlider name="Legs" size="BOTH" value="40"/>
    <SetSlider name="Neck" size="both" value="-10"/>
    <SetSlider name="Belly" size="both" value="  +2e1"/>
    <SetSlider name="Fine" size="small" value="0.35"/>
    <SetSlider name="NotANumber" size="both" value="nan"/>
    <SetSlider name="Infinite" size="both" value="inf"/>
    <SetSlider name="Huge" size="both" value="1e999"/>
    <SetSlider name="NoValue" size="both"/>
    <SetSlider name="Garbage" size="both" value="abc"/>
    <SetSlider size="both" value="10"/>
    <SetSlider name="NoSize" value="10"/>
  </Preset>
  <Preset set="body" name="Wrong case"><SetSlider name="X" size="both" value="10"/></Preset>
  <Preset set="Body " name="Trailing space"><SetSlider name="X" size="both" value="10"/></Preset>
  <Preset name="No set"><SetSlider name="X" size="both" value="10"/></Preset>
  <Preset set="Body"><SetSlider name="X" size="both" value="10"/></Preset>
)"));
  WorkingFolder inside(folder.path());
  PresetStore store;
  LoadPresetFiles("Body", store);

  std::vector<std::string> names;
  store.GetNames(names);
  // The whole list is compared, so this also shows that the presets with set "body", "Body " or no
  // set, and the one without a name, added nothing. The set is matched exactly, case and blanks
  // included.
  EXPECT_EQ(names, std::vector<std::string>{"NOVK"});

  EXPECT_FLOAT_EQ(Small(store, "NOVK", "Breasts"), 0.3f);
  EXPECT_EQ(Big(store, "NOVK", "Breasts"), -99);  // first entry of a new preset: big not given
  EXPECT_FLOAT_EQ(Big(store, "NOVK", "Hips"), 1.5f);
  EXPECT_FLOAT_EQ(Small(store, "NOVK", "Hips"), 0);  // joined an existing preset: starts at 0
  // Reading stops where the text can no longer continue the number: "33.5 percent" gives 33.5, and
  // 33.5 / 100 = 0.335 goes into both halves.
  EXPECT_FLOAT_EQ(Big(store, "NOVK", "Waist"), 0.335f);
  EXPECT_FLOAT_EQ(Small(store, "NOVK", "Waist"), 0.335f);
  // A size spelled in another case still makes an entry, but with neither half given; in a preset
  // that exists already this reads as 0 and 0, not as missing.
  for (const char* wrongCase : {"Arms", "Legs"}) {
    EXPECT_FLOAT_EQ(Big(store, "NOVK", wrongCase), 0) << wrongCase;
    EXPECT_FLOAT_EQ(Small(store, "NOVK", wrongCase), 0) << wrongCase;
  }
  EXPECT_FLOAT_EQ(Big(store, "NOVK", "Neck"), 0);  // -10 is not a value, the entry holds 0
  // Leading blanks, a plus sign and an exponent are accepted: +2e1 is 20, and 20 / 100 = 0.2.
  EXPECT_FLOAT_EQ(Big(store, "NOVK", "Belly"), 0.2f);
  // Divided in double precision, then made single: 0.35 / 100 is not 0.35f / 100.
  EXPECT_EQ(Small(store, "NOVK", "Fine"), 0.00350000011f);
  // Not a number is not a value; an infinite one is taken the same, never as a weight.
  for (const char* notFinite : {"NotANumber", "Infinite", "Huge"}) {
    EXPECT_FLOAT_EQ(Big(store, "NOVK", notFinite), 0) << notFinite;
    EXPECT_FLOAT_EQ(Small(store, "NOVK", notFinite), 0) << notFinite;
  }
  // These make no entry at all, so both halves are missing instead of 0. The empty string looks
  // for the slider element that has no name.
  for (const char* skipped : {"NoValue", "Garbage", "NoSize", ""}) {
    EXPECT_EQ(Big(store, "NOVK", skipped), -99) << skipped;
    EXPECT_EQ(Small(store, "NOVK", skipped), -99) << skipped;
  }
}

TEST(LoadPresetFiles, MergesAPresetSplitOverElementsAndFiles) {
  TempFolder folder;
  folder.WriteText("SliderPresets/one.xml", PresetFile(R"(
  <Preset set="Body" name="Slim"><SetSlider name="X" size="small" value="10"/></Preset>
  <Preset set="Other" name="Slim"><SetSlider name="X" size="both" value="90"/></Preset>
  <Preset set="Body" name="Slim"><SetSlider name="Y" size="small" value="20"/></Preset>
)"));
  // Read after one.xml, this adds big 0.5 to the stored small 0.1. Read first, it creates the
  // preset with the small half missing, and one.xml fills that in later.
  folder.WriteText("SliderPresets/two.xml", PresetFile(R"(
  <Preset set="Body" name="Slim"><SetSlider name="X" size="big" value="50"/></Preset>
)"));
  // The unparsable file, the folder with a matching name and the file with another extension are
  // passed over and do not end the scan; if one did, Slim could lose a half depending on the
  // listing order.
  folder.WriteText("SliderPresets/broken.xml", "<SliderPresets><Preset set=\"Body\" name=\"Bad\">");
  folder.MakeFolder("SliderPresets/folder.xml");
  folder.WriteText("SliderPresets/notes.txt", PresetFile(R"(<Preset set="Body" name="Txt"/>)"));
  WorkingFolder inside(folder.path());
  PresetStore store;
  LoadPresetFiles("Body", store);

  std::vector<std::string> names;
  store.GetNames(names);
  EXPECT_EQ(names, std::vector<std::string>{"Slim"});
  // Which of the two files is read first depends on the listing; both orders give these values.
  EXPECT_FLOAT_EQ(Big(store, "Slim", "X"), 0.5f);
  // If the preset of the set "Other" were mixed in, its 90 would leave 0.9 here.
  EXPECT_FLOAT_EQ(Small(store, "Slim", "X"), 0.1f);
  EXPECT_FLOAT_EQ(Small(store, "Slim", "Y"), 0.2f);
}

// The scan ends at the first file without the root in listing order, which is sorted: the same
// presets whatever order the files were made in and the file system keeps them in.
TEST(LoadPresetFiles, AFileWithoutTheRootEndsTheScanAtTheSamePlaceEveryTime) {
  const std::vector<std::string> sorted{"a.xml", "B.xml", "c.xml", "D.xml", "e.xml"};  // c has no root
  for (bool reversed : {false, true}) {
    TempFolder folder;
    std::vector<std::string> made = sorted;
    if (reversed) std::reverse(made.begin(), made.end());
    for (const auto& f : made) {
      const std::string preset = "<Preset set=\"Body\" name=\"P_" + f.substr(0, 1) + "\">"
                                 "<SetSlider name=\"X\" size=\"both\" value=\"1\"/></Preset>";
      folder.WriteText("SliderPresets/" + f, f == "c.xml" ? "<Other>" + preset + "</Other>" : PresetFile(preset));
    }
    WorkingFolder inside(folder.path());
    EXPECT_EQ(ListingOrder(), sorted);

    PresetStore store;
    LoadPresetFiles("Body", store);
    std::vector<std::string> names;
    store.GetNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"P_B", "P_a"})) << (reversed ? "made z to a" : "made a to z");
  }
}

TEST(LoadPresetFiles, NoFolderLeavesTheStoreEmpty) {
  TempFolder folder;
  WorkingFolder inside(folder.path());
  PresetStore store;
  LoadPresetFiles("Body", store);
  EXPECT_TRUE(store.presets.empty());
}

}  // namespace

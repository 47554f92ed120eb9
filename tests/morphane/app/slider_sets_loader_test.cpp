#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "morphane/app/slider_app.h"
#include "platform/find_files.h"
#include "platform/window/controls.h"
#include "tests/morphane/app/slider_panel_fixture.h"

namespace {

using platform::HWND;

// A slider data file with one entry (index, (x, 0, 0)), laid out byte by byte.
std::vector<std::uint8_t> OneEntry(std::int32_t index, float x) {
  std::vector<std::uint8_t> bytes;
  // Shifting writes the lowest byte first whatever the host's own byte order, so index 4 becomes
  // the bytes 4, 0, 0, 0. The file is 20 bytes long: the count, the index and three floats, where
  // a zero word stands for 0.0.
  auto put = [&](std::uint32_t v) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
  };
  put(1);
  put(static_cast<std::uint32_t>(index));
  put(std::bit_cast<std::uint32_t>(x));
  put(0);
  put(0);
  return bytes;
}

std::string SetFile(const std::string& sets) {
  // The caller's text goes in unescaped, so it must already be valid XML.
  return "<?xml version=\"1.0\"?>\n<SliderSetInfo>\n" + sets + "</SliderSetInfo>\n";
}

std::string SimpleSet(const std::string& name, const std::string& folder, const std::string& sliders = "") {
  // All paths derive from the folder name, so a test can tell from setFolder alone which element
  // was loaded: folder Body gives Body.nif, meshes\Body and Bodyout.
  return "<SliderSet name=\"" + name + "\"><SetFolder>" + folder + "</SetFolder><SourceFile>" + folder +
         ".nif</SourceFile><OutputPath>meshes\\" + folder + "</OutputPath><OutputFile>" + folder +
         "out</OutputFile>" + sliders + "</SliderSet>\n";
}

class SliderSetsLoaderTest : public ::testing::Test, public SliderWindowTest {
 protected:
  SliderSetsLoaderTest() {
    // The fixture base is complete by the time this body runs, so mainWindow and app exist. The
    // app must be given the list before LoadSliderSets, which fills it and selects an entry.
    outfitList = platform::CreateWindowEx(0, "ComboBox", "OutfitList", platform::WS_CHILD | platform::WS_VISIBLE |
                                              platform::CBS_DROPDOWNLIST, 80, 10, 180, 500, mainWindow,
                                          reinterpret_cast<platform::HMENU>(IDC_OUTFIT_LIST), nullptr, nullptr);
    app->outfitList = outfitList;
  }

  // The set files in the order the folder listing returns them.
  std::vector<std::string> ListingOrder() {
    std::vector<std::string> names;
    platform::FileSearch search;
    platform::FoundFile entry;
    // The pattern is relative and depends on the test's working folder being current. First
    // already fills in an entry, hence the loop that uses the entry before asking for the next; a
    // missing folder or no match gives an empty list.
    if (search.First("SliderSets\\*.xml", entry) != platform::FindStatus::Found) return names;
    do {
      names.push_back(entry.name);
    } while (search.Next(entry) == platform::FindStatus::Found);
    return names;
  }

  // Returns the first match, or null if there is none. The pointer leads into the column's vector,
  // so it holds only until that column is changed.
  const SliderState* Named(const std::vector<SliderState>& column, const std::string& name) {
    for (const SliderState& s : column) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }

  HWND outfitList = nullptr;
};

TEST_F(SliderSetsLoaderTest, LoadsTheWantedSetIntoTheAppThePanelAndTheDiffStore) {
  folder.WriteText("Config.xml", "<MorphaneConfig><ShapeDataPath>.\\Shapes\\</ShapeDataPath></MorphaneConfig>");
  folder.WriteBytes("Shapes/Body/breasts.mrx", OneEntry(1, 0.5f));
  folder.WriteBytes("Shapes/Body/breasts hands.mrx", OneEntry(2, 0.25f));
  folder.WriteBytes("Shapes/Body/hips.mrx", OneEntry(3, 2));
  folder.WriteText("SliderPresets/p.xml", R"(<SliderPresets>
    <Preset set="Body" name="NOVK"><SetSlider name="Hips" size="big" value="80"/></Preset>
    <Preset set="Body" name="Other"><SetSlider name="Hips" size="both" value="10"/></Preset>
  </SliderPresets>)");
  folder.WriteText("SliderSets/sets.xml", SetFile(R"(
  <SliderSet name="Other"><SetFolder>Other</SetFolder></SliderSet>
  <SliderSet name="Body">
    <SetFolder>Body</SetFolder>
    <SourceFile>body.nif</SourceFile>
    <OutputPath>meshes\actors\body</OutputPath>
    <OutputFile>femalebody</OutputFile>
    <BaseShapeName target="BodyTarget">BaseBody</BaseShapeName>
    <BaseShapeName target="HandsTarget">Hands</BaseShapeName>
    <BaseShapeName target="BodyTarget">BaseBody2</BaseShapeName>
    <BaseShapeName>NoTarget</BaseShapeName>
    <Slider name="Breasts" small="33.5" big="150" invert="TRUE">
      <datafile target="BodyTarget">breasts.mrx</datafile>
      <datafile target="HandsTarget" name="BreastsHands">breasts hands.mrx</datafile>
      <datafile target="BodyTarget" name="Gone">missing.mrx</datafile>
      <datafile name="NoTarget">breasts.mrx</datafile>
    </Slider>
    <Slider name="Hips" small="20" big="40" invert="trueish" hidden="True">
      <datafile target="BodyTarget">hips.mrx</datafile>
    </Slider>
    <Slider name="Waist" small="10abc" invert="1" hidden="yes">
      <require slidername="Breasts" value="100"/>
      <require slidername="Later" value="100"/>
      <require slidername="Hips"/>
    </Slider>
    <Slider small="50" big="50"/>
    <Slider name="Later" small="0" big="0"/>
  </SliderSet>
)"));
  app->config.clear();
  app->LoadConfig();
  app->LoadPresets("Body");
  app->LoadSliderSets("Body");

  EXPECT_EQ(app->setFolder, "Body");
  EXPECT_EQ(app->sourceFile, "body.nif");
  EXPECT_EQ(app->outputPath, "meshes\\actors\\body");
  EXPECT_EQ(app->outputFile, "femalebody");
  EXPECT_EQ(app->baseShapes, (std::map<std::string, std::string>{{"BodyTarget", "BaseBody2"}, {"HandsTarget", "Hands"}}));
  EXPECT_EQ(app->outfitNames, (std::vector<std::string>{"Other", "Body"}));
  EXPECT_EQ(driver.ComboItems(outfitList), (std::vector<std::string>{"Other", "Body"}));
  EXPECT_EQ(driver.ComboSelection(outfitList), 1);

  // Sliders in document order; the nameless one is skipped, the hidden one has no row.
  std::vector<std::string> names;
  for (const SliderState& s : app->sliders.bigSliders) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Breasts", "Hips", "Waist", "Later"}));
  EXPECT_EQ(app->sliders.rows.size(), 3u);
  const SliderState* breasts = Named(app->sliders.smallSliders, "Breasts");
  const SliderState* hips = Named(app->sliders.bigSliders, "Hips");
  const SliderState* waist = Named(app->sliders.smallSliders, "Waist");
  ASSERT_TRUE(breasts && hips && waist);
  EXPECT_TRUE(breasts->invert);
  EXPECT_TRUE(hips->invert);
  EXPECT_FALSE(waist->invert);
  EXPECT_EQ(hips->trackbar, nullptr);
  EXPECT_NE(waist->trackbar, nullptr);
  EXPECT_EQ(breasts->defaultValue, 0.335f);
  EXPECT_EQ(Named(app->sliders.bigSliders, "Breasts")->defaultValue, 1.5f);
  EXPECT_EQ(waist->defaultValue, 0.1f);
  EXPECT_EQ(Named(app->sliders.bigSliders, "Waist")->defaultValue, 0);  // no big: 0

  // Preset "NOVK" applied: its value where it gives one, the default elsewhere.
  EXPECT_EQ(hips->value, 0.8f);
  EXPECT_EQ(Named(app->sliders.smallSliders, "Hips")->value, 0.2f);
  EXPECT_EQ(Named(app->sliders.bigSliders, "Breasts")->value, 1.5f);
  EXPECT_EQ(Text(Named(app->sliders.bigSliders, "Breasts")->valueText), "150%");
  EXPECT_EQ(driver.TrackbarPosition(Named(app->sliders.bigSliders, "Breasts")->trackbar), 100);
  EXPECT_EQ(Text(breasts->valueText), "33.5%");

  // Data names: the slider's own unless the datafile names one; a missing file still names it.
  EXPECT_EQ(breasts->dataNames, (std::vector<std::string>{"Breasts", "BreastsHands", "Gone"}));
  EXPECT_EQ(hips->dataNames, std::vector<std::string>{"Hips"});
  EXPECT_EQ(app->diffs.setTargets, (std::map<std::string, std::string>{
                                       {"Breasts", "BodyTarget"}, {"BreastsHands", "HandsTarget"}, {"Hips", "BodyTarget"}}));
  for (const auto& [name, index, x] : {std::tuple{"Breasts", 1, 0.5f}, {"BreastsHands", 2, 0.25f}, {"Hips", 3, 2.0f}}) {
    const Vector3* offset = FindOffset(app->diffs.GetSet(name), index);
    ASSERT_NE(offset, nullptr) << name;
    EXPECT_EQ(offset->x, x) << name;
  }

  // Waist requires Breasts at 1.0: only the big column's Breasts stands there.
  EXPECT_EQ(Named(app->sliders.bigSliders, "Breasts")->requirements.size(), 1u);
  EXPECT_TRUE(Named(app->sliders.bigSliders, "Later")->requirements.empty());
  EXPECT_TRUE(hips->requirements.empty());
  EXPECT_FALSE(driver.Visible(waist->trackbar));
  EXPECT_FALSE(driver.Visible(Named(app->sliders.bigSliders, "Waist")->trackbar));  // 1.5 is not 1.0
}

TEST_F(SliderSetsLoaderTest, PercentsBecomeFractionsRoundedAsEachAttributeIs) {
  // Defaults are divided in double precision; a require's percent is made single first. The two
  // differ for 0.35, so a swap of the two roundings shows.
  folder.WriteText("SliderSets/s.xml", SetFile(SimpleSet("Body", "Body", R"(
      <Slider name="B" small="0.35" big="57.3"/>
      <Slider name="A" small="0" big="0"><require slidername="B" value="0.35"/><require slidername="B" value="57.3"/></Slider>)")));
  // No preset is loaded here, so the sliders take their defaults and the requirements are judged
  // against those.
  app->LoadSliderSets("Body");
  ASSERT_EQ(app->sliders.smallSliders.size(), 2u);
  const SliderState& small = app->sliders.smallSliders[0];
  const SliderState& big = app->sliders.bigSliders[0];
  EXPECT_EQ(small.defaultValue, 0.00350000011f);
  EXPECT_EQ(big.defaultValue, 0.573000014f);
  ASSERT_EQ(small.requirements.size(), 2u);
  // Made single first, 0.35 is slightly too small, and dividing it by 100 gives 0.00349999988. The
  // default, divided in double and rounded once, is 0.00350000011. For 57.3 both ways end at the
  // same float.
  EXPECT_EQ(small.requirements[0].value, 0.00349999988f);
  EXPECT_EQ(small.requirements[1].value, 0.573000014f);
  // The rounding decides what a user sees: only the big column's B holds a required value.
  EXPECT_FALSE(driver.Visible(app->sliders.smallSliders[1].trackbar));
  // The big column's B holds 0.573000014, which matches the second requirement exactly, so A is
  // shown there although the first one asks for another value.
  EXPECT_TRUE(driver.Visible(app->sliders.bigSliders[1].trackbar));
}

TEST_F(SliderSetsLoaderTest, ADefaultThatIsNotAFiniteNumberIsZero) {
  folder.WriteText("SliderSets/s.xml", SetFile(SimpleSet("Body", "Body", R"(
      <Slider name="A" small="nan" big="inf"/>
      <Slider name="B" small="-1e999" big="1e999"/>)")));
  // The four attributes cover both kinds of trouble: nan and inf are words that number parsing can
  // accept, while 1e999 and -1e999 look ordinary but overflow a double to infinity. None of them
  // may reach a slider's value.
  app->LoadSliderSets("Body");
  ASSERT_EQ(app->sliders.smallSliders.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(app->sliders.smallSliders[i].defaultValue, 0) << i;
    EXPECT_EQ(app->sliders.bigSliders[i].defaultValue, 0) << i;
  }
}

TEST_F(SliderSetsLoaderTest, DataPathsAreJoinedAsWritten) {
  struct Case {
    const char* shapeDataPath;
  } cases[] = {{"Shapes"}, {"Shapes\\"}, {".\\Shapes\\"}, {"./Shapes/"}};
  folder.WriteBytes("Shapes/Body/Sub/a.mrx", OneEntry(4, 1));
  folder.WriteText("SliderSets/s.xml", SetFile(SimpleSet("Body", "Body", R"(
      <Slider name="A" small="0" big="0"><datafile target="T">Sub\a.mrx</datafile></Slider>)")));
  for (const Case& c : cases) {
    app->diffs = DiffStore{};
    app->sliders.Clear();
    app->outfitNames.clear();
    platform::combo::ResetContent(outfitList);
    app->config["ShapeDataPath"] = c.shapeDataPath;
    app->LoadSliderSets("Body");
    EXPECT_NE(FindOffset(app->diffs.GetSet("A"), 4), nullptr) << c.shapeDataPath;
  }
}

TEST_F(SliderSetsLoaderTest, TheOutfitSelectionSearchStartsAtTheSecondEntryAndWraps) {
  struct Case {
    std::vector<std::string> sets;
    std::string wanted;
    int selected;
    bool loaded;
  } cases[] = {
      {{"Body", "Other", "Body"}, "Body", 2, true},   // the later of two
      {{"Body", "Other"}, "Body", 0, true},           // found only after wrapping
      {{"Other", "body"}, "Body", 1, false},          // shown ignoring case, loaded only exactly
      {{"Other", "Third"}, "Body", -1, false},        // not there: no selection
      {{"Body"}, "Body", 0, true},
  };
  for (const Case& c : cases) {
    std::string sets;
    // Each set brings one slider, so the column size tells whether a set was loaded. With Body
    // defined twice the expected size is still 1, as just one of the two elements is loaded.
    for (const auto& name : c.sets) sets += SimpleSet(name, name, "<Slider name=\"" + name + " slider\"/>");
    folder.WriteText("SliderSets/s.xml", SetFile(sets));
    app->sliders.Clear();
    app->outfitNames.clear();
    platform::combo::ResetContent(outfitList);
    // A marker value: it survives when no set matches exactly, as with the set named body, which
    // the list selects although nothing is loaded from it.
    app->setFolder = "earlier";
    app->LoadSliderSets(c.wanted);

    EXPECT_EQ(driver.ComboItems(outfitList), c.sets) << c.wanted << " " << c.selected;
    EXPECT_EQ(driver.ComboSelection(outfitList), c.selected) << c.wanted << " " << c.selected;
    EXPECT_EQ(app->setFolder, c.loaded ? c.wanted : "earlier") << c.selected;
    EXPECT_EQ(app->sliders.bigSliders.size(), c.loaded ? 1u : 0u) << c.selected;
  }
}

TEST_F(SliderSetsLoaderTest, ASetDefinedInTwoFilesIsLoadedFromBothInListingOrder) {
  folder.WriteText("SliderSets/first.xml",
                   SetFile(SimpleSet("Body", "FolderOne", R"(<Slider name="One" small="10" big="10"/>)") +
                           SimpleSet("Body", "FolderOneLast", R"(<Slider name="OneLast" small="10" big="10"/>)")));
  folder.WriteText("SliderSets/second.xml",
                   SetFile(SimpleSet("Body", "FolderTwo", R"(<Slider name="Two" small="20" big="20"/>)")));
  folder.WriteText("SliderSets/broken.xml", "<SliderSetInfo><SliderSet name=\"Body\">");
  folder.WriteText("SliderSets/other root.xml", "<Something>" + SimpleSet("Body", "Nope") + "</Something>");
  folder.MakeFolder("SliderSets/folder.xml");
  folder.WriteText("SliderSets/skip.txt", SetFile(SimpleSet("Body", "Txt")));

  app->LoadSliderSets("Body");

  // Each file holding the set loads its last matching element; later files win the set strings.
  std::vector<std::string> expectedSliders, expectedOutfits;
  std::string lastFolder;
  for (const std::string& file : ListingOrder()) {
    if (file == "first.xml") {
      expectedSliders.push_back("OneLast");
      expectedOutfits.insert(expectedOutfits.end(), {"Body", "Body"});
      lastFolder = "FolderOneLast";
    } else if (file == "second.xml") {
      expectedSliders.push_back("Two");
      expectedOutfits.push_back("Body");
      lastFolder = "FolderTwo";
    }
  }
  std::vector<std::string> sliders;
  for (const SliderState& s : app->sliders.smallSliders) sliders.push_back(s.name);
  EXPECT_EQ(sliders, expectedSliders);
  EXPECT_EQ(app->outfitNames, expectedOutfits);
  EXPECT_EQ(driver.ComboItems(outfitList), expectedOutfits);
  EXPECT_EQ(driver.ComboSelection(outfitList), 1);
  EXPECT_EQ(app->setFolder, lastFolder);
  EXPECT_EQ(app->sliders.rows.size(), 2u);
}

TEST_F(SliderSetsLoaderTest, WithoutSetFilesNothingIsLoadedOrApplied) {
  // Here the SliderSets folder does not exist at all; below it exists but is empty. Both must end
  // quietly, with no outfit listed and the panel still tied to the main window.
  app->LoadSliderSets("Body");
  EXPECT_TRUE(driver.ComboItems(outfitList).empty());
  EXPECT_TRUE(app->outfitNames.empty());
  EXPECT_EQ(app->sliders.parent, mainWindow);
  EXPECT_EQ(app->sliders.firstControlId, 500);

  folder.MakeFolder("SliderSets");
  app->LoadSliderSets("Body");
  EXPECT_TRUE(driver.ComboItems(outfitList).empty());
  EXPECT_TRUE(app->sliders.bigSliders.empty());
}

}  // namespace

TEST_F(SliderSetsLoaderTest, EverySliderOfANameTakesTheDefaultsOfTheLastLoadedOfThatName) {
  folder.WriteText("SliderSets/first.xml", SetFile(SimpleSet("Body", "One", R"(
      <Slider name="X" small="10" big="20"/>
      <Slider name="Y" small="5" big="6"/>
      <Slider name="X" small="30" big="40" hidden="true"/>)")));
  folder.WriteText("SliderSets/second.xml", SetFile(SimpleSet("Body", "Two", R"(<Slider name="X" small="50" big="60"/>)")));
  app->LoadSliderSets("Body");

  const bool secondLast = ListingOrder().back() == "second.xml";
  const float small = secondLast ? 0.5f : 0.3f;
  const float big = secondLast ? 0.6f : 0.4f;
  ASSERT_EQ(app->sliders.smallSliders.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const SliderState& s = app->sliders.smallSliders[i];
    const SliderState& b = app->sliders.bigSliders[i];
    const bool x = s.name == "X";
    EXPECT_EQ(s.defaultValue, x ? small : 0.05f) << i;
    EXPECT_EQ(b.defaultValue, x ? big : 0.06f) << i;
    EXPECT_EQ(s.value, s.defaultValue) << i;
    EXPECT_EQ(b.value, b.defaultValue) << i;
  }
}

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "morphane/app/texts.h"
#include "morphane/sliders/diff_file.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/window/model.h"
#include "platform/window/window.h"
#include "tests/morphane/build/mesh_expectations.h"
#include "tests/morphane/app/app_fixture.h"

namespace {

using platform::HWND;
namespace fs = std::filesystem;

// The preset belongs to the outfit VelquinBody, the one that BareWorkspace defines.
morphane_example::Preset MakePreset(const std::string& name, std::vector<morphane_example::PresetValue> values) {
  return {"VelquinBody", name, std::move(values)};
}

SliderData DataFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
  return DecodeDiffFile(bytes);
}

// The list search for NOVK starts after the first entry, wraps round, ignores letter case and
// accepts an entry that merely begins with the text. With "NOVK" and "NOVK Slim" it therefore
// meets "NOVK Slim" first and shows that, while the sliders still load the preset named exactly
// NOVK.
TEST_F(MorphaneAppTest, PresetListSelectionStartsAfterTheFirstEntry) {
  struct Case {
    std::vector<std::string> presets;  // in byte order, as the list shows them
    std::string shown;
  } cases[] = {
      {{"NOVK", "NOVK Slim"}, "NOVK Slim"},
      {{"Athletic", "NOVK"}, "NOVK"},
      {{"NOVK"}, "NOVK"},         // wraps round to the first
      {{"Curvy", "novk lean"}, "novk lean"},  // letter case ignored
      {{"Athletic", "Curvy"}, ""},
  };
  for (const auto& c : cases) {
    morphane_example::Workspace workspace = BareWorkspace();
    workspace.setFiles[0].sets[0].sliders = {SliderOnBody("Grow", 5, 5, 1.0f, 0.4f, 0.6f)};
    std::vector<morphane_example::Preset> presets;
    for (std::size_t i = 0; i < c.presets.size(); ++i) {
      // Each preset gets its own value, 20 percent for the first and 30 for the second, and the
      // default is 5, so the slider tells which one was loaded. For "Athletic" and "NOVK", NOVK
      // has index 1 and the slider must stand at 0.3.
      presets.push_back(MakePreset(c.presets[i], {{"Grow", "both", 10.0f * static_cast<float>(i + 2)}}));
    }
    workspace.presetFiles = {{"Presets.xml", presets}};
    // The folder is cleared so that the list can hold only the presets of this round.
    fs::remove_all(folder.At("SliderPresets"));
    Write(workspace);
    Start();
    EXPECT_EQ(driver.ComboItems(theApp->preSetsList), c.presets);
    EXPECT_EQ(SelectedText(theApp->preSetsList), c.shown);
    // The sliders hold the preset named exactly NOVK, else their defaults.
    float expected = 0.05f;
    for (std::size_t i = 0; i < c.presets.size(); ++i) {
      if (c.presets[i] == "NOVK") expected = 0.1f * static_cast<float>(i + 2);
    }
    EXPECT_FLOAT_EQ(Slider(false, "Grow")->value, expected) << c.shown;
    Stop();
  }
}

TEST_F(MorphaneAppTest, PickingAPresetMovesTheSlidersAndTheirRequirements) {
  Write(morphane_example::ExampleWorkspace());
  Start();
  // One handle serves for the whole test, because a preset pick moves the existing trackbars and
  // shows or hides them; an outfit change makes new rows.
  HWND perkiness = Slider(false, "BreastPerkiness")->trackbar;
  EXPECT_FALSE(driver.Visible(perkiness));  // Breasts is not at its end under NOVK
  // Curvy puts Breasts at 1.0 in the big column, which meets the requirement of BreastPerkiness
  // and brings its row into view.
  ASSERT_TRUE(Pick(theApp->preSetsList, "Curvy"));
  EXPECT_FLOAT_EQ(Slider(true, "Breasts")->value, 1.0f);
  EXPECT_FLOAT_EQ(Slider(false, "Hips")->value, 1.0f);
  EXPECT_FLOAT_EQ(Slider(true, "Hips")->value, 0.6f);
  EXPECT_TRUE(driver.Visible(perkiness));
  EXPECT_EQ(driver.Text(Slider(false, "Hips")->valueText), "100%");
  ASSERT_TRUE(Pick(theApp->preSetsList, "NOVK Slim"));
  EXPECT_FLOAT_EQ(Slider(false, "Breasts")->value, 0.4f);
  EXPECT_FALSE(driver.Visible(perkiness));
}

TEST_F(MorphaneAppTest, OutfitChangeReloadsTheListsAndTheSliders) {
  Write(morphane_example::ExampleWorkspace());
  Start();
  const platform::HCURSOR before = driver.Cursor();
  // Labels, lists, headings, the slider region, create, preview and Generate buttons; the rows are in the region.
  const std::size_t fixedControls = 10;
  EXPECT_EQ(driver.Children(Main()).size(), fixedControls);
  EXPECT_EQ(driver.Children(theApp->sliderRegion).size(), 12u * 6);

  ASSERT_TRUE(Pick(theApp->outfitList, "Velquin Armor"));
  EXPECT_EQ(driver.Focus(), theApp->outfitList) << "the keyboard stays on the outfit list, on no new trackbar";
  EXPECT_EQ(SelectedText(theApp->outfitList), "Velquin Armor");
  EXPECT_EQ(driver.ComboItems(theApp->outfitList).size(), 3u);
  EXPECT_EQ(driver.ComboItems(theApp->preSetsList), (std::vector<std::string>{"Heavy", "NOVK"}));
  EXPECT_EQ(SelectedText(theApp->preSetsList), "NOVK");
  ASSERT_EQ(theApp->sliders.bigSliders.size(), 4u);
  EXPECT_EQ(driver.Children(Main()).size(), fixedControls);
  EXPECT_EQ(driver.Children(theApp->sliderRegion).size(), 4u * 6);  // the old rows are gone
  EXPECT_EQ(theApp->setFolder, "VelquinArmor");
  EXPECT_EQ(theApp->outputFile, "cuirass");
  EXPECT_EQ(theApp->baseShapes.count("Body"), 1u);  // kept from the first set
  EXPECT_EQ(theApp->baseShapes.at("Armor"), "Cuirass");
  EXPECT_EQ(driver.Cursor(), before);
  EXPECT_TRUE(driver.Visible(Main()));
  EXPECT_TRUE(platform::model::Find(Main())->redraw);

  // Choosing the entry already shown sends no selection change: a moved slider keeps its value.
  HWND breasts = Slider(true, "Breasts")->trackbar;
  ASSERT_TRUE(driver.DragTrackbar(breasts, 37));
  EXPECT_FLOAT_EQ(Slider(true, "Breasts")->value, 0.37f);
  Pick(theApp->outfitList, "Velquin Armor");
  EXPECT_FLOAT_EQ(Slider(true, "Breasts")->value, 0.37f);

  // A letter typed into the focused list picks the next outfit beginning with it, and loads it.
  // Every outfit of the example begins with V: the next one in the list is taken.
  const auto outfits = driver.ComboItems(theApp->outfitList);
  const std::string next = outfits.at(static_cast<std::size_t>(driver.ComboSelection(theApp->outfitList) + 1) % outfits.size());
  ASSERT_TRUE(driver.MoveFocus(theApp->outfitList));
  ASSERT_TRUE(driver.TypeChar('v'));
  driver.Pump();
  EXPECT_EQ(SelectedText(theApp->outfitList), next);
  EXPECT_NE(theApp->sliders.rows.size(), 4u) << "the sliders of " << next << " are loaded";
  EXPECT_EQ(driver.Focus(), theApp->outfitList);
}

TEST_F(MorphaneAppTest, OutfitNoFileDefinesLeavesNoRowsAndNoSelection) {
  Write(morphane_example::ExampleWorkspace());
  Start();
  theApp->ReloadOutfit("Velquin Cloak");
  EXPECT_EQ(driver.ComboItems(theApp->outfitList).size(), 3u);
  EXPECT_EQ(driver.ComboSelection(theApp->outfitList), -1);
  EXPECT_TRUE(driver.ComboItems(theApp->preSetsList).empty());
  EXPECT_TRUE(theApp->sliders.bigSliders.empty());
  EXPECT_EQ(theApp->setFolder, "VelquinBody");  // the set strings stay as they were
}

// A set whose sliders are stated here with their weights, so the build can be checked against
// positions computed in the test from the source mesh and the data files.
class BuildFromWindowTest : public MorphaneAppTest {
 protected:
  // Leaves the program running with one OK answer queued, enough for the single build each test
  // makes. The sliders cover the different ways to a weight: a plain value, an inverted one, a
  // hidden slider and a slider with two data files.
  void SetUp() override {
    morphane_example::Workspace workspace = BareWorkspace();
    auto& set = workspace.setFiles[0].sets[0];
    morphane_example::Slider shrink = SliderOnBody("Shrink", 100, 20, -1.0f, 0.3f, 0.5f);
    // An inverted slider works with one minus its value, so 100 gives weight 0 in the small mesh
    // and 20 gives 0.8 in the big one.
    shrink.invert = true;
    morphane_example::Slider secret;
    secret.name = "Secret";
    // A hidden slider has no row to drag but still takes part in the build, here with the preset's
    // 100 in place of its default 50.
    secret.hidden = true;
    secret.small = secret.big = 50;
    secret.files = {{"Secret.mrx", "Hands", "", {}, 1.2f}};
    morphane_example::Slider both = SliderOnBody("Both", 0, 50, 0.8f, 0.1f, 0.9f);
    // One slider moves two shapes through two files, both at the same value. The body file is
    // Both.mrx but carries the data name BothBody, which is why Expected maps that name back to
    // the file.
    both.files[0].dataName = "BothBody";
    both.files.push_back({"BothHands.mrx", "Hands", "BothHands", {}, 1.1f});
    set.sliders = {SliderOnBody("Grow", 0, 100, 1.5f, 0.55f, 0.75f), shrink, secret, both};
    // The preset sets Grow for the small column only; the big column keeps its default of 100
    // until a test drags it.
    workspace.presetFiles = {{"Presets.xml", {MakePreset("NOVK", {{"Grow", "small", 30}, {"Secret", "both", 100}})}}};
    Write(workspace);
    Start();
    driver.ScriptMessageBoxAnswers({platform::IDOK});
  }

  // Weights by data name for one column, as the preset, the defaults and the user give them.
  std::vector<Vector3> Expected(const std::string& shape, const std::string& target,
                                const std::vector<std::pair<std::string, double>>& weights) {
    std::vector<Vector3> vertices = ShapeVertices("ShapeData/Body/body.nif", shape);
    for (const auto& [dataName, weight] : weights) {
      const std::string file = dataName == "BothBody" ? "Both" : dataName;
      const bool forHands = dataName == "Secret" || dataName == "BothHands";
      if (forHands != (target == "Hands")) continue;
      const SliderData data = DataFile("ShapeData/Body/" + file + ".mrx");
      for (std::size_t k = 0; k < data.indices.size(); ++k) {
        const std::int32_t index = data.indices[k];
        const Vector3& offset = data.offsets[k];
        vertices[index].x += static_cast<float>(offset.x * weight);
        vertices[index].y += static_cast<float>(offset.y * weight);
        vertices[index].z += static_cast<float>(offset.z * weight);
      }
    }
    return vertices;
  }

};

TEST_F(BuildFromWindowTest, CreateButtonBuildsBothMeshesFromTheSliderValues) {
  ASSERT_TRUE(driver.DragTrackbar(Slider(false, "Grow")->trackbar, 37));
  ASSERT_TRUE(driver.ClickButton(theApp->createButton));

  ASSERT_EQ(driver.ShownMessageBoxes().size(), 1u);
  const auto& box = driver.ShownMessageBoxes()[0];
  EXPECT_EQ(box.text, TEXT_BUILD_SUCCEEDED);
  EXPECT_EQ(box.caption, "Velquin's Morphane");
  EXPECT_EQ(box.icon, "information");
  EXPECT_EQ(box.buttons, "OK");
  EXPECT_EQ(box.owner, Main());

  // Small: Grow 0.3 (preset), Shrink inverted at 1 gives 0, Secret 1 (preset), Both 0 (default).
  // Big: Grow 0.37 (dragged), Shrink inverted at 0.2 gives 0.8, Secret 1, Both 0.5.
  const std::vector<std::pair<std::string, double>> small = {{"Grow", 0.3}, {"Shrink", 0.0}, {"Secret", 1.0}, {"BothBody", 0.0}, {"BothHands", 0.0}};
  const std::vector<std::pair<std::string, double>> big = {{"Grow", 0.37}, {"Shrink", 0.8}, {"Secret", 1.0}, {"BothBody", 0.5}, {"BothHands", 0.5}};
  const std::string base = "GameData/meshes/body/femalebody";
  ExpectSamePositions(ShapeVertices(base + "_0.nif", "BaseShape"), Expected("BaseShape", "Body", small), "small body", 1e-4);
  ExpectSamePositions(ShapeVertices(base + "_0.nif", "Hands"), Expected("Hands", "Hands", small), "small hands", 1e-4);
  ExpectSamePositions(ShapeVertices(base + "_1.nif", "BaseShape"), Expected("BaseShape", "Body", big), "big body", 1e-4);
  ExpectSamePositions(ShapeVertices(base + "_1.nif", "Hands"), Expected("Hands", "Hands", big), "big hands", 1e-4);
}

TEST_F(BuildFromWindowTest, TheResultBoxBlocksTheWindowSoQuickClicksBuildOnce) {
  int refused = 0;
  driver.WhileMessageBoxShown([&] {
    for (int click = 0; click < 5; ++click) refused += driver.ClickButton(theApp->createButton) ? 0 : 1;
    refused += driver.DragTrackbar(Slider(false, "Grow")->trackbar, 80) ? 0 : 1;
  });
  ASSERT_TRUE(driver.ClickButton(theApp->createButton));
  EXPECT_EQ(refused, 6);
  EXPECT_EQ(driver.ShownMessageBoxes().size(), 1u) << "one build, one box";
  EXPECT_FLOAT_EQ(Slider(false, "Grow")->value, 1.0f);
  EXPECT_TRUE(driver.Enabled(Main()));
}

TEST_F(BuildFromWindowTest, AnyCommandOfTheCreateButtonBuilds) {
  // A click would carry notification code 0. Sending 7 shows that the window goes by the control's
  // id and ignores the code.
  platform::SendMessage(Main(), platform::WM_COMMAND, platform::MAKEWPARAM(IDC_CREATE, 7),
                        reinterpret_cast<platform::LPARAM>(theApp->createButton));
  ASSERT_EQ(driver.ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(driver.ShownMessageBoxes()[0].text, TEXT_BUILD_SUCCEEDED);
  EXPECT_TRUE(Exists("GameData/meshes/body/femalebody_1.nif"));
}

TEST_F(BuildFromWindowTest, ControlHeldWritesIntoTheWorkingFolder) {
  // The key has to be down while the click is handled, since that is when the build chooses its
  // folder.
  driver.HoldKey(platform::VK_CONTROL, true);
  ASSERT_TRUE(driver.ClickButton(theApp->createButton));
  driver.HoldKey(platform::VK_CONTROL, false);
  EXPECT_TRUE(Exists("femalebody_0.nif"));
  EXPECT_TRUE(Exists("femalebody_1.nif"));
  EXPECT_FALSE(Exists("GameData/meshes/body/femalebody_0.nif"));
  EXPECT_EQ(driver.ShownMessageBoxes().at(0).text, TEXT_BUILD_SUCCEEDED);
}

TEST_F(BuildFromWindowTest, MissingOutputFolderShowsTheFailureAndKeepsTheSliders) {
  fs::remove_all(folder.At("GameData/meshes/body"));
  ASSERT_TRUE(driver.DragTrackbar(Slider(true, "Grow")->trackbar, 64));
  ASSERT_TRUE(driver.ClickButton(theApp->createButton));
  ASSERT_EQ(driver.ShownMessageBoxes().size(), 1u);
  const auto& box = driver.ShownMessageBoxes()[0];
  // The box's own text, then the file at fault.
  EXPECT_EQ(box.text.rfind("Failure to save bodies.\ncannot write \"GameData/meshes/body/femalebody_0.nif\"", 0), 0u)
      << box.text;
  EXPECT_EQ(box.caption, "Velquin's Morphane");
  EXPECT_EQ(box.icon, "error");
  EXPECT_FALSE(Exists("GameData/meshes/body"));
  EXPECT_FLOAT_EQ(Slider(true, "Grow")->value, 0.64f);
}

TEST_F(MorphaneAppTest, ASourceWithNoneOfTheSetsShapesIsAFailureThatNamesThem) {
  morphane_example::Workspace workspace = BareWorkspace();
  for (auto& [target, shape] : workspace.setFiles[0].sets[0].baseShapes) shape = "Gone" + shape;
  Write(workspace);
  Start();
  driver.ScriptMessageBoxAnswers({platform::IDOK});
  ASSERT_TRUE(driver.ClickButton(theApp->createButton));
  const std::string& text = driver.ShownMessageBoxes().back().text;
  EXPECT_EQ(text.rfind("Failure to save bodies.\nthe source mesh \"", 0), 0u) << text;
  for (const auto& [target, shape] : workspace.setFiles[0].sets[0].baseShapes)
    EXPECT_NE(text.find("\"" + shape + "\""), std::string::npos) << text;
  Stop();
}

TEST_F(MorphaneAppTest, HostileOutputPathsOfASetFileFailAndWriteNothing) {
  struct Case {
    std::string outputPath, outputFile;
  } cases[] = {
      {"..\\..\\outside", "femalebody"},
      {"C:\\Windows\\System32", "femalebody"},
      {"/tmp", "femalebody"},
      {"meshes\\body", "..\\..\\..\\..\\outside"},
  };
  for (const auto& c : cases) {
    morphane_example::Workspace workspace = BareWorkspace();
    workspace.setFiles[0].sets[0].outputPath = c.outputPath;
    workspace.setFiles[0].sets[0].outputFile = c.outputFile;
    Write(workspace);
    Start();
    driver.ScriptMessageBoxAnswers({platform::IDOK});
    ASSERT_TRUE(driver.ClickButton(theApp->createButton));
    const std::string& text = driver.ShownMessageBoxes().back().text;
    // "/tmp" is joined below the data folder, where no such folder exists: a plain write failure.
    EXPECT_EQ(text.rfind("Failure to save bodies.\n", 0), 0u) << c.outputPath << ": " << text;
    EXPECT_NE(text.find(c.outputPath == "/tmp" ? "cannot write" : "leaves the data folder"), std::string::npos)
        << c.outputPath << ": " << text;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().filename().string().find("_0.nif"), std::string::npos) << entry.path();
    }
    EXPECT_FALSE(fs::exists(fs::path(folder.path()).parent_path() / "outside_0.nif"));
    EXPECT_FALSE(fs::exists("/tmp/femalebody_0.nif"));
    Stop();
  }
}

TEST_F(MorphaneAppTest, GenerateButtonWritesSliderDataAndSaysDone) {
  Write(morphane_example::ExampleWorkspace());
  Start();
  driver.ScriptMessageBoxAnswers({platform::IDOK});
  ASSERT_TRUE(driver.ClickButton(theApp->generateButton));
  ASSERT_EQ(driver.ShownMessageBoxes().size(), 1u);
  const auto& box = driver.ShownMessageBoxes()[0];
  EXPECT_EQ(box.text, "Done!");
  EXPECT_EQ(box.caption, "Done!");
  EXPECT_EQ(box.icon, "");
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.At("GenerateOutput"))) files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"GenBreasts.mrx", "GenBelly.mrx", "GenShoulders.mrx"}));
  EXPECT_FALSE(DataFile("GenerateOutput/GenBelly.mrx").indices.empty());
}

TEST_F(MorphaneAppTest, NoGenerateButtonUnlessEnabledExactly) {
  // Only the exact text "true" enables the generator, so another letter case or a leading space
  // leaves the button out.
  for (const std::string text : {"True", "", "yes", " true"}) {
    morphane_example::Workspace workspace = BareWorkspace();
    workspace.configXml = "<MorphaneConfig><EnableGenerator>" + text + "</EnableGenerator></MorphaneConfig>";
    Write(workspace);
    Start();
    // The button must be missing as a child window and in theApp's field; the create button shows
    // that the other controls were still made.
    EXPECT_EQ(Child(IDC_GENERATE), nullptr) << text;
    EXPECT_EQ(theApp->generateButton, nullptr) << text;
    EXPECT_NE(Child(IDC_CREATE), nullptr) << text;
    Stop();
  }
}

}  // namespace

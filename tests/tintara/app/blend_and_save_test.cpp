// "Blend Images": one destination, several with a library source, several with installed sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/keys.h"
#include "tests/tintara/app/tintara_session.h"
#include "tintara/image/image_store.h"

namespace tintara_test {
namespace {

using Texts = std::vector<std::string>;

const char* const LIBRARY_QUESTION =
    "You have chosen a library source file and multiple destination files. This will overwrite ALL selected "
    "destination files with the SAME generated output file.\r\n\r\nAre you sure?";
const char* const INSTALLED_QUESTION =
    "You have selected multiple destination files. This will modify all selected destination files with "
    "chosen library modification file.\r\n\r\nAre you sure?";

// In list order: row 0 is Arms, row 1 Legs and row 2 Torso. The paths are relative to the
// session's temporary folder.
const std::string ARMS = "Out/tex/body/Arms/arms.dds";
const std::string LEGS = "Out/tex/body/Legs/legs.dds";
const std::string TORSO = "Out/tex/body/Torso/torso.dds";

// A session at the point where Body / Color is chosen and both images are picked.
struct Ready : TintaraSession {
  // Leaves all three rows checked, so tests untick the ones they do not want. The library source
  // is picked even when installed is true; the results must then show the installed colours in
  // spite of it. The history is emptied last, so a test sees just the status texts its own actions
  // cause.
  bool Prepare(bool installed = false) {
    if (!Start()) return false;
    PickSet("Body");
    PickType("Color");
    DoubleClickSource({"Body", "Color", "red.dds"});
    DoubleClickLibrary({"Body", "Color", "half_blue.dds"});
    if (installed && !driver.ClickButton(app().useInstalledCheck)) return false;
    statusHistory.clear();
    return true;
  }
  // ASSERT_TRUE needs a void function, and a failure here returns from Blend without ending the
  // calling test.
  void Blend() { ASSERT_TRUE(driver.ClickButton(app().blendButton)); }
  Texts Boxes() const {
    Texts out;
    for (const auto& box : driver.ShownMessageBoxes()) {
      // Caption, text, buttons and icon become one string, such as "Success: File saved
      // successfully! [OK, information]", so that one comparison covers the whole box.
      out.push_back(box.caption + ": " + box.text + " [" + box.buttons + ", " + box.icon + "]");
    }
    return out;
  }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(folder.At(relative)); }
};

// Passing 3 for channels leaves alpha unchecked, for a picture that has none. The data is compared
// after conversion to four bytes a pixel, so channel 1 of pixel 2 is at index 9. A difference of
// one step is allowed for rounding.
void ExpectPicture(const PixelBuffer& image, int size, int channels, Rgba colour) {
  ASSERT_EQ(image.width, size);
  ASSERT_EQ(image.height, size);
  PixelBuffer rgba = ToRgba(image);
  for (std::size_t i = 0; i < rgba.PixelCount(); ++i) {
    for (int c = 0; c < channels; ++c) ASSERT_NEAR(rgba.data[i * 4 + c], colour[c], 1) << "pixel " << i << " channel " << c;
  }
}

TEST(TintaraBlend, NothingCheckedDoesNothingVisible) {
  Ready s;
  ASSERT_TRUE(s.Prepare());
  for (int row = 0; row < 3; ++row) ASSERT_TRUE(s.driver.TickListRow(s.app().subSetList, row, false));
  s.Blend();
  EXPECT_TRUE(s.Boxes().empty());
  EXPECT_TRUE(s.statusHistory.empty());
  EXPECT_FALSE(s.Exists("Out"));
}

TEST(TintaraBlend, OneDestinationIsSavedWithoutAQuestion) {
  for (bool installed : {false, true}) {
    Ready s;
    ASSERT_TRUE(s.Prepare(installed));
    // Unticking rows 0 and 2 leaves Legs as the single destination, and with one destination no
    // question is asked.
    ASSERT_TRUE(s.driver.TickListRow(s.app().subSetList, 0, false));
    ASSERT_TRUE(s.driver.TickListRow(s.app().subSetList, 2, false));
    s.Blend();
    EXPECT_EQ(s.Boxes(), Texts{"Success: File saved successfully! [OK, information]"}) << installed;
    EXPECT_EQ(s.statusHistory.back(), "  Ready ");
    EXPECT_TRUE(std::find(s.statusHistory.begin(), s.statusHistory.end(), "  Saving Blended Texture... ") !=
                s.statusHistory.end());
    // Legs is 4 x 4 with four channels.
    ExpectPicture(s.ReadImage(LEGS), 4, 4, Over(installed ? INSTALLED_LEGS : SOURCE_RED, HALF_BLUE));
    EXPECT_FALSE(s.Exists(ARMS));
    // Neither image is left marked for reading again once the blend is through.
    EXPECT_FALSE(s.app().reloadSource);
    EXPECT_FALSE(s.app().reloadModification);
  }
}

TEST(TintaraBlend, LibrarySourceWritesOneCompositeToEveryDestination) {
  Ready s;
  ASSERT_TRUE(s.Prepare());
  // The answer is queued before the click because the box is shown and answered while the click is
  // being handled.
  s.driver.ScriptMessageBoxAnswers({platform::IDYES});
  s.Blend();
  EXPECT_EQ(s.Boxes(), (Texts{std::string("Overwrite Multiple Files?: ") + LIBRARY_QUESTION + " [Yes No, exclamation]",
                              "Success: Files saved successfully! [OK, information]"}));
  Texts saving;
  std::copy_if(s.statusHistory.begin(), s.statusHistory.end(), std::back_inserter(saving),
               [](const std::string& t) { return t.find("Saving") != std::string::npos; });
  // The count stands before the dots here. In the run with installed sources it is a suffix after
  // them.
  EXPECT_EQ(saving, (Texts{"  Saving Blended Texture (1 of 3)... ", "  Saving Blended Texture (2 of 3)... ",
                           "  Saving Blended Texture (3 of 3)... "}));
  EXPECT_EQ(s.Status(), "  Ready ");
  // The composite has the first checked row's size, 8, also where Legs asks for 4.
  Rgba blended = Over(SOURCE_RED, HALF_BLUE);
  ExpectPicture(s.ReadImage(ARMS), 8, 4, blended);
  ExpectPicture(s.ReadImage(LEGS), 8, 4, blended);
  ExpectPicture(s.ReadImage(TORSO), 8, 3, blended);
  // A suffix left behind would turn up in the status texts of later actions.
  EXPECT_TRUE(s.app().progressSuffix.empty());
}

TEST(TintaraBlend, AnsweringNoComposesAndWritesNothing) {
  for (bool installed : {false, true}) {
    Ready s;
    ASSERT_TRUE(s.Prepare(installed));
    // Loading would lower this flag, so finding it still raised afterwards proves that the refused
    // run did not touch the source.
    s.app().reloadSource = true;  // as a selection change leaves it
    s.driver.ScriptMessageBoxAnswers({platform::IDNO});
    s.Blend();
    ASSERT_EQ(s.Boxes().size(), 1u) << installed;
    EXPECT_EQ(s.driver.ShownMessageBoxes()[0].caption, "Overwrite Multiple Files?");
    EXPECT_EQ(s.driver.ShownMessageBoxes()[0].text, installed ? INSTALLED_QUESTION : LIBRARY_QUESTION);
    EXPECT_EQ(s.driver.ShownMessageBoxes()[0].icon, installed ? "information" : "exclamation");
    EXPECT_FALSE(s.Exists("Out"));
    // No entry under this name means that nothing was composed, not merely that nothing was saved.
    EXPECT_EQ(s.app().store->images.count("Final"), 0u);
    EXPECT_TRUE(s.app().reloadSource);
    EXPECT_FALSE(s.app().reloadModification);
    EXPECT_TRUE(s.statusHistory.empty());
  }
}

TEST(TintaraBlend, InstalledSourcesComposeEachDestinationFromItsOwnTexture) {
  Ready s;
  ASSERT_TRUE(s.Prepare(true));
  s.driver.ScriptMessageBoxAnswers({platform::IDYES});
  s.Blend();
  EXPECT_EQ(s.Boxes(), (Texts{std::string("Overwrite Multiple Files?: ") + INSTALLED_QUESTION + " [Yes No, information]",
                              "Success: Files saved successfully! [OK, information]"}));
  // The three installed textures have their own expected colours, so a source carried over from
  // the previous row would show. Legs comes out at its own size of 4 here, unlike with a shared
  // library source.
  ExpectPicture(s.ReadImage(ARMS), 8, 4, Over(INSTALLED_ARMS, HALF_BLUE));
  ExpectPicture(s.ReadImage(LEGS), 4, 4, Over(INSTALLED_LEGS, HALF_BLUE));
  ExpectPicture(s.ReadImage(TORSO), 8, 3, Over(INSTALLED_TORSO, HALF_BLUE));
  // Every status text of the loop carries the suffix, the composite's own ones too.
  EXPECT_TRUE(std::find(s.statusHistory.begin(), s.statusHistory.end(), "  Loading Source Image... (2 of 3)") !=
              s.statusHistory.end());
  EXPECT_TRUE(std::find(s.statusHistory.begin(), s.statusHistory.end(), "  Saving Blended Texture... (3 of 3)") !=
              s.statusHistory.end());
  EXPECT_EQ(s.Status(), "  Ready ");
  EXPECT_TRUE(s.app().progressSuffix.empty());
}

TEST(TintaraBlend, AFailedSecondExportStopsTheRunAndIsReported) {
  for (bool installed : {false, true}) {
    Ready s;
    // A folder where the Legs texture belongs: that file cannot be written.
    s.folder.MakeFolder(LEGS);
    ASSERT_TRUE(s.Prepare(installed));
    s.driver.ScriptMessageBoxAnswers({platform::IDYES});
    s.Blend();
    Texts boxes = s.Boxes();
    // The question and one error, so no success box follows a run that stopped halfway.
    ASSERT_EQ(boxes.size(), 2u) << installed;
    EXPECT_EQ(boxes[1], "Error: Failed to save file [OK, error]");
    EXPECT_TRUE(s.Exists(ARMS)) << "written before the failure";
    EXPECT_FALSE(s.Exists(TORSO)) << "not attempted";
    // With a library source the last progress text stays in the status line; with installed
    // sources a failure text replaces it.
    EXPECT_EQ(s.Status(), installed ? "  Failed while saving blended texture  (2 of 3)"
                                    : "  Saving Blended Texture (2 of 3)... ");
    EXPECT_TRUE(s.app().progressSuffix.empty());
  }
}

TEST(TintaraBlend, ACompositeThatCannotBeMadeIsAFailedSaveNotAnOlderOneWritten) {
  // Each time an earlier "Final" is in the store when the composite for the destination fails.
  struct Case {
    const char* name;
    bool installed;
    // Rows unticked before the blend: {0, 2} leaves Legs alone, an empty list keeps all three
    // destinations.
    std::vector<int> uncheckedRows;
    Texts boxes;
    std::string status;
    // Files that must exist afterwards. The other destinations must not, which is how a stale
    // picture written in place of the failed one would be caught.
    Texts written;
  } cases[] = {
      {"one destination, unreadable source", false, {0, 2}, {"Error: Failed to save file [OK, error]"}, "  Ready ", {}},
      {"library source, unreadable",
       false,
       {},
       {std::string("Overwrite Multiple Files?: ") + LIBRARY_QUESTION + " [Yes No, exclamation]",
        "Error: Failed to save file [OK, error]"},
       "  Saving Blended Texture (1 of 3)... ",
       {}},
      {"installed source missing for the second",
       true,
       {},
       {std::string("Overwrite Multiple Files?: ") + INSTALLED_QUESTION + " [Yes No, information]",
        "Error: Failed to save file [OK, error]"},
       "  Failed while saving blended texture  (2 of 3)",
       {ARMS}},
  };
  for (const auto& c : cases) {
    Ready s;
    s.folder.WriteText("Source/Body/Color/broken.dds", "DDS |this is not a texture");
    // Removes the installed Legs texture, so the installed case fails at its second row. The other
    // two cases read the chosen library source and do not depend on it.
    std::filesystem::remove(s.folder.At("Data/tex/body/Legs/legs.dds"));
    ASSERT_TRUE(s.Prepare(c.installed));
    for (int row : c.uncheckedRows) ASSERT_TRUE(s.driver.TickListRow(s.app().subSetList, row, false));
    // Fills the store with a good "Final" while every input it needs is still readable: red.dds,
    // or the installed Arms texture of the first row.
    ASSERT_TRUE(s.driver.ClickButton(s.app().previewButton));
    ASSERT_EQ(s.app().store->images.count("Final"), 1u) << c.name;
    // Has to come after the preview; picked earlier, it would keep the preview from making the
    // older composite this test relies on.
    if (!c.installed) s.DoubleClickSource({"Body", "Color", "broken.dds"});
    // The case with one destination asks nothing and leaves this answer unused.
    s.driver.ScriptMessageBoxAnswers({platform::IDYES});
    s.Blend();
    EXPECT_EQ(s.Boxes(), c.boxes) << c.name;
    EXPECT_EQ(s.Status(), c.status) << c.name;
    for (const std::string& file : {ARMS, LEGS, TORSO}) {
      bool expected = std::find(c.written.begin(), c.written.end(), file) != c.written.end();
      EXPECT_EQ(s.Exists(file), expected) << c.name << " " << file;
    }
  }
}

TEST(TintaraBlend, AFailedSingleExportIsReportedNotAsSuccess) {
  Ready s;
  // A folder in place of the file makes the export fail. Rows 1 and 2 are unticked below, so Arms
  // is the single destination.
  s.folder.MakeFolder(ARMS);
  ASSERT_TRUE(s.Prepare());
  ASSERT_TRUE(s.driver.TickListRow(s.app().subSetList, 1, false));
  ASSERT_TRUE(s.driver.TickListRow(s.app().subSetList, 2, false));
  s.Blend();
  EXPECT_EQ(s.Boxes(), Texts{"Error: Failed to save file [OK, error]"});
  // A single export ends on the ready text even after a failure; the error box alone reports it.
  EXPECT_EQ(s.Status(), "  Ready ");
}

TEST(TintaraBlend, ADefinitionPathLeavingTheOutputFolderIsAFailedSave) {
  Ready s;
  // Taken from the output folder Out, ..\outside would land in a sibling folder named outside. The
  // set has one sub-set, so no overwrite question comes first.
  s.folder.WriteText("SetDefs/Escape.xml",
                     "<TextureSet Name=\"Escape\"><Path>..\\outside</Path><SubSet Name=\"A\">"
                     "<Channel Name=\"Color\"><FileName>a</FileName><FileFormat>dds</FileFormat><Size>8</Size>"
                     "</Channel></SubSet></TextureSet>");
  s.WriteDds("Source/Escape/Color/red.dds", Solid(8, 8, SOURCE_RED));
  s.WriteDds("Library/Escape/Color/blue.dds", Solid(8, 8, HALF_BLUE));
  ASSERT_TRUE(s.Start());
  s.PickSet("Escape");
  s.PickType("Color");
  s.DoubleClickSource({"Escape", "Color", "red.dds"});
  s.DoubleClickLibrary({"Escape", "Color", "blue.dds"});
  s.Blend();
  EXPECT_EQ(s.Boxes(), Texts{"Error: Failed to save file [OK, error]"});
  // Neither the folder outside nor the output folder itself may have been created on the way to
  // the failure.
  EXPECT_FALSE(s.Exists("outside"));
  EXPECT_FALSE(s.Exists("Out"));
}

TEST(TintaraBlend, ControlForcesBothImagesToBeReadAgain) {
  for (bool control : {false, true}) {
    Ready s;
    ASSERT_TRUE(s.Prepare());
    ASSERT_TRUE(s.driver.TickListRow(s.app().subSetList, 1, false));
    ASSERT_TRUE(s.driver.TickListRow(s.app().subSetList, 2, false));
    // Both images are in memory and up to date after this, so a plain blend has no cause to read
    // the files again.
    ASSERT_TRUE(s.driver.ClickButton(s.app().previewButton));
    // The files change on disk while nothing is selected anew.
    s.WriteDds("Source/Body/Color/red.dds", Solid(8, 8, SOURCE_GREEN));
    // Opaque white hides whatever lies beneath it, so white is expected if the files are read
    // again. Without Control the old red and blue blend must come out.
    s.WriteDds("Library/Body/Color/half_blue.dds", Solid(8, 8, {255, 255, 255, 255}));
    s.driver.HoldKey(platform::VK_CONTROL, control);
    s.Blend();
    s.driver.HoldKey(platform::VK_CONTROL, false);
    ExpectPicture(s.ReadImage(ARMS), 8, 4, control ? Rgba{255, 255, 255, 255} : Over(SOURCE_RED, HALF_BLUE));
  }
}

}  // namespace
}  // namespace tintara_test

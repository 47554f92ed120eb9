// A user walking through the five steps: what is enabled, filled and checked after each.
#include <gtest/gtest.h>

#include "tests/tintara/app/tintara_session.h"

namespace tintara_test {
namespace {

// The four controls are compared as one value, so a mismatch prints the state of all of them
// through the operator below.
struct EnableState {
  bool channelList, subSetList, sourceTree, libraryTree;
  bool operator==(const EnableState&) const = default;
};

// Has to stay in the namespace of EnableState, where GoogleTest finds it by argument-dependent
// lookup.
std::ostream& operator<<(std::ostream& out, const EnableState& s) {
  return out << "channel " << s.channelList << " subsets " << s.subSetList << " source " << s.sourceTree
             << " library " << s.libraryTree;
}

EnableState Enabled(const TintaraSession& s) {
  const TextureApp& app = s.app();
  // The values follow the member order of EnableState. All are bool, so the compiler would not
  // notice two of them swapped.
  return {s.driver.Enabled(app.channelList), s.driver.Enabled(app.subSetList), s.driver.Enabled(app.sourceTree),
          s.driver.Enabled(app.libraryTree)};
}

TEST(TintaraWorkflow, ControlsFollowTheStepsOfTheWorkflow) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();

  EXPECT_EQ(s.driver.ComboItems(app.setsList), (std::vector<std::string>{"[1. Select Texture Set]", "Body", "Head"}));
  EXPECT_EQ(s.driver.ComboItems(app.channelList), std::vector<std::string>{"[2. Select Texture Type]"});
  // The library tree is enabled from the start, although it is still empty.
  EXPECT_EQ(Enabled(s), (EnableState{false, false, false, true}));
  EXPECT_TRUE(s.driver.ListRowTexts(app.subSetList).empty());
  EXPECT_TRUE(s.TreeTexts(app.sourceTree).empty());
  EXPECT_TRUE(s.TreeTexts(app.libraryTree).empty());
  EXPECT_EQ(s.Status(), "  Ready");
  // The placeholder shown at start-up does not count as a choice yet.
  EXPECT_TRUE(app.currentSet.empty());

  s.PickSet("Body");
  EXPECT_EQ(app.currentSet, "Body");
  // The types are gathered over the sub-sets of the set, each listed once: Color occurs in all
  // three of Body's, Normal in Torso alone.
  EXPECT_EQ(s.driver.ComboItems(app.channelList),
            (std::vector<std::string>{"[2. Select Texture Type]", "Color", "Normal"}));
  EXPECT_EQ(Enabled(s), (EnableState{true, false, false, true}));

  s.PickType("Color");
  EXPECT_EQ(app.currentChannel, "Color");
  EXPECT_EQ(Enabled(s), (EnableState{true, true, true, true}));
  // All three sub-sets have a Color channel, and their rows start out ticked.
  EXPECT_EQ(s.driver.ListRowTexts(app.subSetList), (std::vector<std::string>{"Arms", "Legs", "Torso"}));
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(s.driver.ListRowChecked(app.subSetList, row)) << row;
  EXPECT_EQ(s.TreeTexts(app.sourceTree),
            (std::vector<std::string>{"Body", "  Color", "    Old", "      green.dds", "    red.dds"}));

  // Choosing another set empties the list and both trees again.
  s.PickSet("Head");
  // The type belongs to the old set, so it has to be picked again before the list and the source
  // tree are enabled.
  EXPECT_EQ(Enabled(s), (EnableState{true, false, false, true}));
  EXPECT_TRUE(s.driver.ListRowTexts(app.subSetList).empty());
  EXPECT_TRUE(s.TreeTexts(app.sourceTree).empty());
  EXPECT_TRUE(s.TreeTexts(app.libraryTree).empty());
  EXPECT_EQ(s.driver.ComboItems(app.channelList),
            (std::vector<std::string>{"[2. Select Texture Type]", "Color", "Normal", "Specular"}));

  // The placeholder is a choice like any other and finds nothing.
  s.PickType("Color");
  // Picked by index, since item 0 is the placeholder.
  ASSERT_TRUE(s.driver.PickComboItem(app.channelList, 0));
  EXPECT_EQ(app.currentChannel, "[2. Select Texture Type]");
  EXPECT_TRUE(s.driver.ListRowTexts(app.subSetList).empty());
  // Choosing the placeholder leaves a message row in the tree, unlike choosing a set, which leaves
  // it empty.
  EXPECT_EQ(s.TreeTexts(app.sourceTree), std::vector<std::string>{"No Files Found for This Set and Type"});

  EXPECT_EQ(s.RunToExit(), 0);
}

TEST(TintaraWorkflow, InstalledTexturesCheckBoxTogglesTheSourceTreeAtAnyTime) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();

  // Before any type: checking and unchecking toggles the still empty source tree.
  ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
  EXPECT_FALSE(s.driver.Enabled(app.sourceTree));
  ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
  // Unchecking enables the tree even though no set or type has been chosen.
  EXPECT_TRUE(s.driver.Enabled(app.sourceTree));

  s.PickSet("Body");
  // Choosing a set disables the tree again, although the box is unchecked at this point.
  EXPECT_FALSE(s.driver.Enabled(app.sourceTree));
  ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
  s.PickType("Color");
  // With the box unchecked, picking a type would enable the tree, as the first workflow test
  // shows.
  EXPECT_FALSE(s.driver.Enabled(app.sourceTree)) << "checked: filled but disabled";
  EXPECT_FALSE(s.TreeTexts(app.sourceTree).empty());
  EXPECT_TRUE(platform::button::GetCheck(app.useInstalledCheck));
  s.PickSet("Head");
  EXPECT_TRUE(platform::button::GetCheck(app.useInstalledCheck)) << "choosing a set never clears the box";
}

TEST(TintaraWorkflow, DefUseInstalledSourceSetsTheBoxOnlyForExactlyOne) {
  // "01" rules out reading the value as a number, and "true" rules out reading it as a boolean
  // word.
  struct Case {
    std::string value;
    bool checked;
  } cases[] = {{"1", true}, {"true", false}, {"0", false}, {"01", false}};
  for (const auto& c : cases) {
    TintaraSession s;
    // Has to come before Start, which takes the program through its start-up with this file.
    s.WriteConfig("<DefUseInstalledSource>" + c.value + "</DefUseInstalledSource>");
    ASSERT_TRUE(s.Start());
    TextureApp& app = s.app();
    EXPECT_EQ(platform::button::GetCheck(app.useInstalledCheck) == platform::BST_CHECKED, c.checked) << c.value;

    // The user clears it; choosing a set sets it again only for "1".
    if (c.checked) {
      // Leaves the box clear in every case, so a checked box after the next step must come from
      // choosing the set.
      ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
    }
    s.PickSet("Body");
    EXPECT_EQ(platform::button::GetCheck(app.useInstalledCheck) == platform::BST_CHECKED, c.checked) << c.value;
  }
}

TEST(TintaraWorkflow, SelectionsMarkTheImagesForReloading) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Body");
  s.PickType("Color");
  // A preview loads both pictures and clears both flags, which gives the steps below a known
  // start.
  ASSERT_TRUE(s.driver.ClickButton(app.previewButton));
  EXPECT_FALSE(app.reloadSource);
  EXPECT_FALSE(app.reloadModification);

  // A sub-set tick marks the source only while installed textures are used.
  ASSERT_TRUE(s.driver.TickListRow(app.subSetList, 1, false));
  EXPECT_FALSE(app.reloadSource);
  ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
  EXPECT_TRUE(app.reloadSource) << "the check box itself marks the source";
  // Reset by hand so that the tick alone can account for the flag being set next.
  app.reloadSource = false;
  ASSERT_TRUE(s.driver.TickListRow(app.subSetList, 1, true));
  EXPECT_TRUE(app.reloadSource);
  EXPECT_FALSE(app.reloadModification);

  // Row changes that do not touch the check box (a selection, a text) mark nothing.
  app.reloadSource = false;
  struct Change {
    platform::UINT changed, newState;
  } others[] = {{platform::LVIF_STATE, platform::LVIS_SELECTED}, {platform::LVIF_TEXT, 0x2000}};
  for (const auto& other : others) {
    platform::NMLISTVIEW change;
    change.hdr = {app.subSetList, IDC_SUBSET_LIST, platform::LVN_ITEMCHANGED};
    change.iItem = 0;
    change.uChanged = other.changed;
    change.uNewState = other.newState;
    // Installed textures are still switched on here, so a change taken for a tick would set
    // reloadSource and be noticed.
    platform::SendMessage(app.mainWindow, platform::WM_NOTIFY, IDC_SUBSET_LIST, reinterpret_cast<platform::LPARAM>(&change));
    EXPECT_FALSE(app.reloadSource) << other.changed << " " << other.newState;
  }

  ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
  // The click before this has marked the source itself, so the flag is cleared to see the effect
  // of the selection.
  app.reloadSource = false;
  ASSERT_TRUE(s.driver.SelectTreeItem(app.sourceTree, s.TreeItem(app.sourceTree, {"Body", "Color", "red.dds"})));
  // Selecting marks the flag of its own tree and leaves the other one as it was.
  EXPECT_TRUE(app.reloadSource);
  EXPECT_FALSE(app.reloadModification);
  ASSERT_TRUE(
      s.driver.SelectTreeItem(app.libraryTree, s.TreeItem(app.libraryTree, {"Body", "Color", "half_blue.dds"})));
  EXPECT_TRUE(app.reloadModification);

  // Double-clicks load at once and clear the flag of their tree.
  s.DoubleClickSource({"Body", "Color", "red.dds"});
  EXPECT_FALSE(app.reloadSource);
  // The library selection made above is still waiting to be loaded.
  EXPECT_TRUE(app.reloadModification);
  s.DoubleClickLibrary({"Body", "Color", "half_blue.dds"});
  EXPECT_FALSE(app.reloadModification);

  // Another type makes both loaded pictures out of date, so both flags come back at once.
  s.PickType("Normal");
  EXPECT_TRUE(app.reloadSource);
  EXPECT_TRUE(app.reloadModification);
}

}  // namespace
}  // namespace tintara_test

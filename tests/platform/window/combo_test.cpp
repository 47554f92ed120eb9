// Drop-down list combo boxes: searches, selection, window text and notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/controls.h"
#include "platform/window/headless_driver.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateChild;
using window_tests::CreateRecordingWindow;
using window_tests::Log;
using window_tests::Messages;

namespace {

// Given to the control at creation and expected back in the low word of a WM_COMMAND's wParam.
constexpr int kComboId = 498;

// Members are initialised in the order they are declared, and that order matters: the driver comes
// before any window, and the combo box needs its parent's handle.
struct ComboFixture {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND combo = CreateChild(main, "ComboBox", "OutfitList", CBS_DROPDOWNLIST, 80, 10, 180, 500,
                           kComboId);

  // Clearing the log last means a test sees only the messages caused by its own steps.
  explicit ComboFixture(const std::vector<std::string>& items) {
    for (const std::string& item : items) combo::AddString(combo, item.c_str());
    Log().clear();
  }
};

// The expected results of one prefix search and one exact search from the same start. An index of
// -1 as a result means nothing was found; as startAfter it makes the search begin at item 0.
struct SearchCase {
  const char* name;
  std::vector<std::string> items;
  int startAfter;
  const char* text;
  int prefixFound;
  int exactFound;
};

TEST(ComboSearch, StartsAfterTheIndexWrapsAndIgnoresCase) {
  const std::vector<std::string> presets = {"NOVK", "NOVK Slim", "Other", "novk"};
  // With start 0 and "NOVK" the presets are tried in the order 1, 2, 3, 0. The prefix search stops
  // at 1, "NOVK Slim", while the exact search goes on to 3, "novk". The start item is tried last,
  // so a list whose only match is the start item still finds it. A start of 9 in a list of four is
  // treated like -1.
  const SearchCase cases[] = {
      {"after the first: the second is a prefix match", presets, 0, "NOVK", 1, 3},
      {"from the start", presets, -1, "novk", 0, 0},
      {"after the last wraps to the first", presets, 3, "NOVK", 0, 0},
      {"after the second skips it", presets, 1, "novk", 3, 3},
      {"wraps back to the start item itself", {"NOVK", "Other"}, 0, "NOVK", 0, 0},
      {"only exact matches count for the exact search", presets, 0, "novk s", 1, -1},
      {"nothing matches", presets, 0, "Zed", -1, -1},
      {"an empty list", {}, -1, "NOVK", -1, -1},
      {"a start past the end searches from the first", presets, 9, "Other", 2, 2},
  };
  for (const SearchCase& each : cases) {
    ComboFixture fixture(each.items);
    EXPECT_EQ(combo::FindString(fixture.combo, each.startAfter, each.text), each.prefixFound)
        << each.name;
    EXPECT_EQ(combo::FindStringExact(fixture.combo, each.startAfter, each.text), each.exactFound)
        << each.name;
  }
}

TEST(ComboSearch, CaseFoldingFoldsAsciiLettersBesideChineseText) {
  // 头 is CD B7 in code page 936, the UTF-8 of U+0377: as text each is its own character.
  ComboFixture fixture({"身形", "头x", "\xCD\xB7X", "Ab身"});
  EXPECT_EQ(combo::FindStringExact(fixture.combo, -1, "身形"), 0);
  EXPECT_EQ(combo::FindStringExact(fixture.combo, -1, "身"), CB_ERR);
  EXPECT_EQ(combo::FindStringExact(fixture.combo, -1, "头X"), 1);
  EXPECT_EQ(combo::FindStringExact(fixture.combo, -1, "\xCD\xB7x"), 2);
  EXPECT_EQ(combo::FindString(fixture.combo, -1, "aB"), 3);
  EXPECT_EQ(combo::FindString(fixture.combo, 1, "头"), 1);
}

TEST(ComboSelection, TheWindowTextIsTheSelectedItemAndProgramChangesNotifyNobody) {
  ComboFixture fixture({"[1. Select Texture Set]", "Body", "Head"});
  EXPECT_EQ(fixture.driver.Text(fixture.combo), "") << "a drop-down list shows no creation text";
  EXPECT_EQ(combo::SetCurSel(fixture.combo, 1), 1);
  EXPECT_EQ(fixture.driver.Text(fixture.combo), "Body");
  // The search starts after item 0, passes "Body" and takes "Head", because the prefix is compared
  // without regard to case.
  EXPECT_EQ(combo::SelectString(fixture.combo, 0, "he"), 2);
  EXPECT_EQ(fixture.driver.Text(fixture.combo), "Head");
  EXPECT_EQ(combo::SelectString(fixture.combo, 0, "zz"), CB_ERR);
  EXPECT_EQ(combo::GetCurSel(fixture.combo), 2) << "a failed select-by-prefix keeps the selection";
  // The text of a drop-down list follows the selection, so setting it directly fails and leaves
  // "Head" in place.
  EXPECT_FALSE(SetWindowText(fixture.combo, "typed") > 0);
  EXPECT_EQ(fixture.driver.Text(fixture.combo), "Head");
  // An index out of range does two things: it returns CB_ERR and it clears the selection. A failed
  // SelectString above only returns CB_ERR.
  EXPECT_EQ(combo::SetCurSel(fixture.combo, 7), CB_ERR);
  EXPECT_EQ(combo::GetCurSel(fixture.combo), CB_ERR) << "an index out of range clears it";
  combo::SetCurSel(fixture.combo, 0);
  combo::ResetContent(fixture.combo);
  EXPECT_EQ(combo::GetCount(fixture.combo), 0);
  EXPECT_EQ(combo::GetCurSel(fixture.combo), CB_ERR);
  EXPECT_TRUE(Log().empty()) << "no programmatic change sends anything";
}

TEST(ComboSelection, AUsersPickNotifiesOnlyWhenTheSelectionChanges) {
  ComboFixture fixture({"VelquinBody", "Other"});
  combo::SetCurSel(fixture.combo, 0);

  // The pick succeeds although nothing changes: the result tells whether the user could pick the
  // item, not whether the selection moved.
  EXPECT_TRUE(fixture.driver.PickComboItem(fixture.combo, 0));
  EXPECT_TRUE(Messages(WM_COMMAND).empty()) << "the shown item picked again";

  EXPECT_TRUE(fixture.driver.PickComboItem(fixture.combo, 1));
  auto commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // The notification packs the control id into the low word and the code into the high word, with
  // the control's handle in lParam.
  EXPECT_EQ(LOWORD(commands[0].wParam), kComboId);
  EXPECT_EQ(HIWORD(commands[0].wParam), CBN_SELCHANGE);
  EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(fixture.combo));
  EXPECT_EQ(fixture.driver.Text(fixture.combo), "Other");

  EXPECT_FALSE(fixture.driver.PickComboItem(fixture.combo, 2)) << "no such item";
  EnableWindow(fixture.combo, 0);
  EXPECT_FALSE(fixture.driver.PickComboItem(fixture.combo, 0)) << "disabled";
  EXPECT_EQ(combo::GetCurSel(fixture.combo), 1);
  // Still the one message from the real change, so neither refused pick sent anything.
  EXPECT_EQ(Messages(WM_COMMAND).size(), 1u);
}

TEST(ComboKeys, ATypedLetterSelectsTheNextItemBeginningWithItAndNotifies) {
  ComboFixture fixture({"VelquinBody", "Armor", "velquin Armor", "Boots"});
  combo::SetCurSel(fixture.combo, 0);
  ASSERT_TRUE(fixture.driver.MoveFocus(fixture.combo));
  struct Case {
    char typed;
    int selected;
    bool notified;
  } cases[] = {
      {'v', 2, true},   // after the selection, letter case ignored
      {'V', 0, true},   // wrapping to the first
      {'a', 1, true},   {'a', 1, false},  // the only item with that letter is already shown
      {'z', 1, false},  // no item begins with it
      {'B', 3, true},
  };
  for (const Case& each : cases) {
    Log().clear();
    ASSERT_TRUE(fixture.driver.TypeChar(each.typed));
    fixture.driver.Pump();
    EXPECT_EQ(combo::GetCurSel(fixture.combo), each.selected) << each.typed;
    const auto commands = Messages(WM_COMMAND);
    ASSERT_EQ(commands.size(), each.notified ? 1u : 0u) << each.typed;
    if (each.notified) {
      EXPECT_EQ(HIWORD(commands[0].wParam), CBN_SELCHANGE) << each.typed;
    }
  }
}

TEST(ComboGeometry, TheGivenHeightIsTheDroppedListsAndItemsKeepInsertionOrder) {
  ComboFixture fixture({"b", "a", "c"});
  RECT rect = fixture.driver.Rect(fixture.combo);
  EXPECT_EQ(rect.left, 80);
  // 80 + 180: the width is used as given. The height of 500 passed at creation is not that of the
  // closed control, which must be smaller.
  EXPECT_EQ(rect.right, 260);
  EXPECT_LT(rect.bottom - rect.top, 500);
  EXPECT_EQ(fixture.driver.ComboItems(fixture.combo), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(combo::GetItemText(fixture.combo, 1), "a");
  EXPECT_EQ(combo::GetItemText(fixture.combo, 5), "");
}

}  // namespace

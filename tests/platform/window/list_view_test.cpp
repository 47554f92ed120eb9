// Report-view lists with check boxes: rows, state images and the user's check changes.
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
using window_tests::SetNotifyAnswer;

namespace {

// Passed in the menu argument, where a child window takes its id, and returned in both idFrom and
// wParam of its notifications.
constexpr int kListId = 502;

// A check box list with one column whose rows all start ticked. The driver and the main window are
// declared first because the list needs them when it is created.
struct ListFixture {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND list = CreateWindowEx(WS_EX_CLIENTEDGE, "SysListView32", "",
                             WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER,
                             10, 70, 220, 240, main, reinterpret_cast<HMENU>(kListId), nullptr,
                             nullptr);

  explicit ListFixture(const std::vector<std::string>& rows) {
    // Check boxes are switched on before any row is added. A new row then starts with the unticked
    // image, and the loop ticks it.
    listview::SetExtendedStyle(list, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    listview::InsertColumn(list, 0, "3. Choose What to Change", 216);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      int row = listview::InsertItem(list, static_cast<int>(i), rows[i].c_str());
      // The state image is the check mark: 1 is unticked and 2 is ticked. The index is stored from
      // bit 12 up, so 2 becomes 0x2000, and the mask limits the change to those bits.
      listview::SetItemState(list, row, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    }
    // Leaves the log empty, so that whatever a test finds there comes from its own steps.
    Log().clear();
  }
};

TEST(ListRows, InsertedRowsAreCheckedThroughTheStateImageWithoutNotifying) {
  ListFixture fixture({"Female", "Male", "Khajiit"});
  EXPECT_EQ(listview::GetItemCount(fixture.list), 3);
  EXPECT_EQ(fixture.driver.ListRowTexts(fixture.list),
            (std::vector<std::string>{"Female", "Male", "Khajiit"}));
  for (int row = 0; row < 3; ++row) {
    // Shifting by 12 turns the masked state back into the image index: 0x2000 becomes 2.
    EXPECT_EQ(listview::GetItemState(fixture.list, row, LVIS_STATEIMAGEMASK) >> 12, 2u);
  }
  listview::SetCheckState(fixture.list, 1, false);
  EXPECT_EQ(listview::GetItemState(fixture.list, 1, 0xF000), INDEXTOSTATEIMAGEMASK(1));
  EXPECT_FALSE(fixture.driver.ListRowChecked(fixture.list, 1));
  EXPECT_EQ(listview::GetExtendedStyle(fixture.list),
            LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  EXPECT_TRUE(Log().empty()) << "programmatic state changes notify nobody";
}

TEST(ListRows, NewRowsOfACheckBoxListStartClearAndTextsAreCutToTheBuffer) {
  ListFixture fixture({});
  // The index is only a wish. With no rows present, 99 lands at 0, so callers must use the
  // returned row.
  int row = listview::InsertItem(fixture.list, 99, "a rather long sub-set name");
  EXPECT_EQ(row, 0) << "a row past the end is appended";
  EXPECT_EQ(listview::GetItemState(fixture.list, row, LVIS_STATEIMAGEMASK) >> 12, 1u);
  char buffer[7];
  // Seven bytes hold six characters and the terminator, and the terminator is not counted in the
  // result. A row that does not exist gives 0.
  EXPECT_EQ(listview::GetItemText(fixture.list, row, 0, buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "a rath");
  EXPECT_EQ(listview::GetItemText(fixture.list, 5, 0, buffer, sizeof buffer), 0);
  listview::DeleteAllItems(fixture.list);
  EXPECT_EQ(listview::GetItemCount(fixture.list), 0);
}

TEST(ListUser, UntickingARowSendsItemChangedWithTheNewState) {
  ListFixture fixture({"Female", "Male"});
  // Unlike SetCheckState, this acts as the user, so the parent is notified twice: once before the
  // change, when it can still refuse, and once after it.
  ASSERT_TRUE(fixture.driver.TickListRow(fixture.list, 1, false));

  auto notes = Messages(WM_NOTIFY);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].notifyCode, LVN_ITEMCHANGING);
  EXPECT_EQ(notes[1].notifyCode, LVN_ITEMCHANGED);
  const NMLISTVIEW& changed = notes[1].list;
  EXPECT_EQ(changed.hdr.hwndFrom, fixture.list);
  EXPECT_EQ(changed.hdr.idFrom, static_cast<UINT_PTR>(kListId));
  EXPECT_EQ(notes[1].wParam, static_cast<WPARAM>(kListId));
  EXPECT_EQ(changed.iItem, 1);
  EXPECT_EQ(changed.uChanged, LVIF_STATE);
  // Old and new state are both sent, so a handler can see the direction: here from 0x2000, ticked,
  // to 0x1000, unticked. The mask is needed because other state bits share the field.
  EXPECT_EQ(changed.uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(changed.uOldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  EXPECT_FALSE(fixture.driver.ListRowChecked(fixture.list, 1));
  EXPECT_TRUE(fixture.driver.ListRowChecked(fixture.list, 0));

  Log().clear();
  // Returns true although nothing changed: the row could be clicked, but its box already had the
  // wanted state.
  EXPECT_TRUE(fixture.driver.TickListRow(fixture.list, 1, false));
  EXPECT_TRUE(Messages(WM_NOTIFY).empty()) << "the box already showed that";
}

TEST(ListUser, AVetoedChangeKeepsTheOldStateAndOutOfRangeRowsAreRefused) {
  ListFixture fixture({"Female"});
  // A non-zero answer to LVN_ITEMCHANGING refuses the change. It is set back to 0 straight after
  // the click, since the answer is held outside the fixture.
  SetNotifyAnswer(1);
  // True means that the click reached the row, even though the change was refused. Callers have to
  // read the check state to learn the outcome.
  EXPECT_TRUE(fixture.driver.TickListRow(fixture.list, 0, false));
  SetNotifyAnswer(0);
  EXPECT_TRUE(fixture.driver.ListRowChecked(fixture.list, 0));
  auto notes = Messages(WM_NOTIFY);
  // Only the question was sent. Without a change there is no LVN_ITEMCHANGED.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].notifyCode, LVN_ITEMCHANGING);

  EXPECT_FALSE(fixture.driver.TickListRow(fixture.list, 1, false));
  EXPECT_FALSE(fixture.driver.TickListRow(fixture.list, -1, false));
  // A disabled list takes no user input, so even a row that exists is refused.
  EnableWindow(fixture.list, 0);
  EXPECT_FALSE(fixture.driver.TickListRow(fixture.list, 0, false));
}

}  // namespace

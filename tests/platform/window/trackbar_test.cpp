// Trackbars: clamping, the scroll codes of a user's drag and keys, and buddy placement.
#include <gtest/gtest.h>

#include <utility>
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

// A horizontal trackbar with range 0 to 100 and page 20, starting at position 0. The members are
// initialised in the order they are declared, so main has to stay above bar, which is created as
// its child.
struct TrackbarFixture {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND bar = CreateChild(main, "msctls_trackbar32", "Trackbar", TBS_AUTOTICKS, 80, 100, 200, 20,
                         500);

  TrackbarFixture() {
    trackbar::SetRange(bar, 0, 100, true);
    trackbar::SetPageSize(bar, 20);
    trackbar::SetTicFreq(bar, 5);
    // Drops whatever the setup may have logged, so a test sees just its own messages.
    Log().clear();
  }

  // (scroll code, position word) of every WM_HSCROLL so far.
  std::vector<std::pair<int, int>> Scrolls() const {
    std::vector<std::pair<int, int>> scrolls;
    for (const auto& received : Messages(WM_HSCROLL)) {
      // The parent tells trackbars apart by the handle in lParam, so each recorded scroll has to
      // name this one.
      EXPECT_EQ(received.lParam, reinterpret_cast<LPARAM>(bar));
      // The high word holds a position for the two thumb codes; for the others the tests expect 0.
      scrolls.emplace_back(LOWORD(received.wParam), HIWORD(received.wParam));
    }
    return scrolls;
  }
};

TEST(TrackbarPosition, IsClampedToTheRangeAndProgramChangesNotifyNobody) {
  TrackbarFixture fixture;
  // Pairs of the position asked for and the one kept: 150 is cut to 100 and -20 raised to 0, while
  // both ends themselves are allowed.
  const std::pair<int, int> cases[] = {{56, 56}, {150, 100}, {-20, 0}, {100, 100}, {0, 0}};
  for (auto [asked, kept] : cases) {
    trackbar::SetPos(fixture.bar, asked, true);
    EXPECT_EQ(trackbar::GetPos(fixture.bar), kept) << "asked " << asked;
  }
  trackbar::SetPos(fixture.bar, 90, true);
  // The position of 90 lies above the new maximum, so it has to drop to 50 without a further
  // SetPos.
  trackbar::SetRange(fixture.bar, 10, 50, true);
  EXPECT_EQ(trackbar::GetPos(fixture.bar), 50) << "a narrower range pulls the position in";
  EXPECT_EQ(trackbar::GetRangeMin(fixture.bar), 10);
  EXPECT_EQ(trackbar::GetPageSize(fixture.bar), 20);
  EXPECT_TRUE(Log().empty());
}

TEST(TrackbarUser, ADragSendsThumbTrackThenThumbPositionThenEndOfScroll) {
  TrackbarFixture fixture;
  ASSERT_TRUE(fixture.driver.DragTrackbar(fixture.bar, 37));
  // The final TB_ENDTRACK carries no position, so a handler that reads the high word for each code
  // would jump to 0 here.
  std::vector<std::pair<int, int>> expected = {
      {TB_THUMBTRACK, 37}, {TB_THUMBPOSITION, 37}, {TB_ENDTRACK, 0}};
  EXPECT_EQ(fixture.Scrolls(), expected);
  EXPECT_EQ(trackbar::GetPos(fixture.bar), 37);

  Log().clear();
  // 140 lies beyond the range, and even the first tracking message must already carry the clamped
  // 100.
  fixture.driver.DragTrackbar(fixture.bar, 140);
  EXPECT_EQ(fixture.Scrolls().front(), std::make_pair(int{TB_THUMBTRACK}, 100))
      << "a drag past the end stops at it";
}

TEST(TrackbarUser, KeysMoveByLineOrPageOrToTheEndsAndSendTheirCodes) {
  // A key, the position before it, and the scroll code and position expected after it.
  struct KeyCase {
    int key;
    int start;
    int code;
    int position;
  };
  // A line is 1 and a page the 20 set by the fixture, so from 50 a page leads to 70 or 30. From 90
  // it would reach 110 and from 10 it would reach -10, which are clamped to 100 and 0. Right, Down
  // and Next raise the position.
  const KeyCase cases[] = {
      {VK_RIGHT, 50, TB_LINEDOWN, 51}, {VK_LEFT, 50, TB_LINEUP, 49},
      {VK_DOWN, 50, TB_LINEDOWN, 51},  {VK_UP, 50, TB_LINEUP, 49},
      {VK_NEXT, 50, TB_PAGEDOWN, 70},  {VK_PRIOR, 50, TB_PAGEUP, 30},
      {VK_NEXT, 90, TB_PAGEDOWN, 100}, {VK_PRIOR, 10, TB_PAGEUP, 0},
      {VK_HOME, 50, TB_TOP, 0},        {VK_END, 50, TB_BOTTOM, 100},
  };
  for (const KeyCase& each : cases) {
    // A new fixture for each key starts with an empty log, so the expected list holds one key's
    // messages.
    TrackbarFixture fixture;
    trackbar::SetPos(fixture.bar, each.start, true);
    ASSERT_TRUE(fixture.driver.KeyTrackbar(fixture.bar, each.key));
    // Keys send no position with their code, so a handler has to ask the trackbar for it.
    std::vector<std::pair<int, int>> expected = {{each.code, 0}, {TB_ENDTRACK, 0}};
    EXPECT_EQ(fixture.Scrolls(), expected) << "key " << each.key;
    EXPECT_EQ(trackbar::GetPos(fixture.bar), each.position) << "key " << each.key;
  }
}

TEST(TrackbarUser, AClickInTheChannelMovesOnePageTowardsTheClick) {
  struct ClickCase {
    int start;
    bool towardsMaximum;
    int code;
    int position;
  };
  const ClickCase cases[] = {
      {50, true, TB_PAGEDOWN, 70}, {50, false, TB_PAGEUP, 30}, {90, true, TB_PAGEDOWN, 100}, {5, false, TB_PAGEUP, 0}};
  for (const ClickCase& each : cases) {
    TrackbarFixture fixture;
    trackbar::SetPos(fixture.bar, each.start, true);
    ASSERT_TRUE(fixture.driver.ClickTrackbarChannel(fixture.bar, each.towardsMaximum));
    std::vector<std::pair<int, int>> expected = {{each.code, 0}, {TB_ENDTRACK, 0}};
    EXPECT_EQ(fixture.Scrolls(), expected) << "from " << each.start;
    EXPECT_EQ(trackbar::GetPos(fixture.bar), each.position) << "from " << each.start;
    EXPECT_EQ(fixture.driver.Focus(), fixture.bar) << "the click gives the trackbar the focus";
  }
}

TEST(TrackbarUser, AHiddenTrackbarCannotBeMoved) {
  TrackbarFixture fixture;
  ShowWindow(fixture.bar, SW_HIDE);
  EXPECT_FALSE(fixture.driver.DragTrackbar(fixture.bar, 30));
  EXPECT_FALSE(fixture.driver.KeyTrackbar(fixture.bar, VK_RIGHT));
  EXPECT_FALSE(fixture.driver.ClickTrackbarChannel(fixture.bar, true));
  EXPECT_EQ(trackbar::GetPos(fixture.bar), 0);
  EXPECT_TRUE(Log().empty());
}

TEST(TrackbarBuddies, SitBesideTheTrackbarCentredVertically) {
  TrackbarFixture fixture;
  HWND label = CreateChild(fixture.main, "STATIC", "Breasts", SS_RIGHT, 0, 10, 80, 20, 0);
  HWND value = CreateChild(fixture.main, "STATIC", "0", 0, 0, 10, 30, 20, 0);
  HWND tall = CreateChild(fixture.main, "STATIC", "", 0, 0, 0, 10, 30, 0);
  // True attaches the buddy on the left, false on the right. The trackbar covers 80 to 280, so the
  // label, 80 wide, ends up at 0 to 80 and the value, 30 wide, at 280 to 310.
  trackbar::SetBuddy(fixture.bar, true, label);
  EXPECT_EQ(trackbar::SetBuddy(fixture.bar, false, value), nullptr);

  RECT left = fixture.driver.Rect(label);
  RECT right = fixture.driver.Rect(value);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.right, 80);
  EXPECT_EQ(left.top, 100);
  EXPECT_EQ(right.left, 280);
  EXPECT_EQ(right.right, 310);
  EXPECT_EQ(right.top, 100);
  EXPECT_EQ(trackbar::GetBuddy(fixture.bar, false), value);

  // The replaced buddy is returned. The new one is 30 high against the trackbar's 20, so its top
  // is 100 + (20 - 30) / 2 = 95.
  EXPECT_EQ(trackbar::SetBuddy(fixture.bar, false, tall), value);
  EXPECT_EQ(fixture.driver.Rect(tall).top, 95) << "a taller buddy is centred on the trackbar";
  // The label's left edge becomes 450 - 80 = 370, and with equal heights its top is the trackbar's
  // own 130.
  MoveWindow(fixture.bar, 450, 130, 200, 20, 1);
  EXPECT_EQ(fixture.driver.Rect(label).left, 370) << "buddies follow the trackbar";
  EXPECT_EQ(fixture.driver.Rect(label).top, 130);
}

}  // namespace

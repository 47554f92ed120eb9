// Scroll regions: the bar, the wheel and the keyboard focus scroll the children; what scrolled
// out cannot be clicked; what the controls send reaches the region's parent.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/controls.h"
#include "platform/window/headless_driver.h"
#include "platform/window/user_input.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateChild;
using window_tests::CreateRecordingWindow;
using window_tests::Log;
using window_tests::Messages;

namespace {

constexpr int kRows = 20;
constexpr int kRowStep = 30;
constexpr int kRegionHeight = 360;
constexpr int kContentHeight = kRows * kRowStep;
constexpr int kLastOffset = kContentHeight - kRegionHeight;

// Twenty rows of a trackbar and its label, 30 pixels apart, in a region 360 pixels high.
struct RegionFixture {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND region = CreateChild(main, SCROLL_REGION_CLASS, "", 0, 0, 95, 700, kRegionHeight, 0);
  std::vector<HWND> bars;
  std::vector<HWND> labels;

  RegionFixture() {
    for (int i = 0; i < kRows; ++i) {
      bars.push_back(CreateChild(region, "msctls_trackbar32", "Trackbar", 0, 80, 5 + kRowStep * i, 200, 20, 500 + i));
      labels.push_back(CreateChild(region, "STATIC", "Row", SS_RIGHT, 0, 10, 80, 20, 0));
      trackbar::SetBuddy(bars.back(), true, labels.back());
    }
    scrollregion::SetLineStep(region, kRowStep);
    scrollregion::SetContentHeight(region, kContentHeight);
    Log().clear();
  }

  int Top(HWND window) const { return driver.Rect(window).top; }
  int Offset() const { return driver.ScrollPosition(region); }
};

TEST(ScrollRegion, TheBarShowsOnlyWhileTheContentIsTallerAndTakesItsWidth) {
  RegionFixture fixture;
  EXPECT_EQ(fixture.driver.ClientRect(fixture.region).right, 700 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(fixture.driver.ClientRect(fixture.region).bottom, kRegionHeight);

  scrollregion::SetContentHeight(fixture.region, kRegionHeight);
  EXPECT_EQ(fixture.driver.ClientRect(fixture.region).right, 700);
  EXPECT_FALSE(fixture.driver.ScrollBar(fixture.region, SB_LINEDOWN)) << "no bar to click";
  ASSERT_TRUE(fixture.driver.TurnWheel(fixture.bars[0], -1));
  EXPECT_EQ(fixture.Offset(), 0) << "nothing to scroll";
}

TEST(ScrollRegion, EachPartOfTheBarScrollsByItsStepWithinTheContent) {
  struct Case {
    int from;
    WORD code;
    int offset;
  } cases[] = {
      {0, SB_LINEDOWN, 30},   {60, SB_LINEUP, 30},    {0, SB_LINEUP, 0},
      {0, SB_PAGEDOWN, kLastOffset}, {200, SB_PAGEUP, 0}, {0, SB_BOTTOM, kLastOffset},
      {100, SB_TOP, 0},       {kLastOffset, SB_LINEDOWN, kLastOffset},
  };
  for (const Case& each : cases) {
    RegionFixture fixture;
    scrollregion::ScrollTo(fixture.region, each.from);
    ASSERT_TRUE(fixture.driver.ScrollBar(fixture.region, each.code)) << each.code;
    EXPECT_EQ(fixture.Offset(), each.offset) << "from " << each.from << " code " << each.code;
    // Every child moved with the content, the buddies beside their trackbars.
    for (int i = 0; i < kRows; ++i) {
      EXPECT_EQ(fixture.Top(fixture.bars[i]), 5 + kRowStep * i - each.offset) << "row " << i;
      EXPECT_EQ(fixture.Top(fixture.labels[i]), fixture.Top(fixture.bars[i])) << "row " << i;
    }
  }
  RegionFixture fixture;
  ASSERT_TRUE(fixture.driver.DragScrollThumb(fixture.region, 123));
  EXPECT_EQ(fixture.Offset(), 123);
  EXPECT_EQ(fixture.Top(fixture.bars[0]), 5 - 123);
  ASSERT_TRUE(fixture.driver.DragScrollThumb(fixture.region, 100000));
  EXPECT_EQ(fixture.Offset(), kLastOffset);
}

TEST(ScrollRegion, TheWheelOverAnyControlScrollsThreeLinesANotch) {
  RegionFixture fixture;
  ASSERT_TRUE(fixture.driver.TurnWheel(fixture.bars[1], -1));
  EXPECT_EQ(fixture.Offset(), 3 * kRowStep);
  ASSERT_TRUE(fixture.driver.TurnWheel(fixture.labels[5], 1));
  EXPECT_EQ(fixture.Offset(), 0);
  // Half notches add up, as a fine wheel or a touchpad gives them.
  ASSERT_TRUE(user::Wheel(fixture.region, -WHEEL_DELTA / 2, 10, 10, 0));
  EXPECT_EQ(fixture.Offset(), 0);
  ASSERT_TRUE(user::Wheel(fixture.region, -WHEEL_DELTA / 2, 10, 10, 0));
  EXPECT_EQ(fixture.Offset(), 3 * kRowStep);
  ASSERT_TRUE(fixture.driver.TurnWheel(fixture.region, -10));
  EXPECT_EQ(fixture.Offset(), kLastOffset);
  EXPECT_EQ(trackbar::GetPos(fixture.bars[1]), 0) << "the wheel scrolls; it does not move a trackbar";
  EXPECT_TRUE(Messages(WM_HSCROLL).empty());
}

TEST(ScrollRegion, AControlScrolledOutCannotBeUsedUntilScrolledInAndItsMessagesReachTheParent) {
  RegionFixture fixture;
  HWND last = fixture.bars.back();
  EXPECT_FALSE(fixture.driver.DragTrackbar(last, 40)) << "below the region";
  EXPECT_EQ(trackbar::GetPos(last), 0);
  ASSERT_TRUE(fixture.driver.ScrollBar(fixture.region, SB_BOTTOM));
  ASSERT_TRUE(fixture.driver.DragTrackbar(last, 40));
  EXPECT_EQ(trackbar::GetPos(last), 40);
  const auto scrolls = Messages(WM_HSCROLL);
  ASSERT_EQ(scrolls.size(), 3u);
  EXPECT_EQ(scrolls[0].window, fixture.main);
  EXPECT_EQ(scrolls[0].lParam, reinterpret_cast<LPARAM>(last));
  EXPECT_FALSE(fixture.driver.DragTrackbar(fixture.bars[0], 10)) << "now above the region";
}

TEST(ScrollRegion, TheKeyboardFocusBringsItsControlIntoView) {
  RegionFixture fixture;
  ASSERT_TRUE(fixture.driver.MoveFocus(fixture.bars[15]));
  EXPECT_EQ(fixture.driver.Focus(), fixture.bars[15]);
  // Just enough to show the row at the bottom.
  EXPECT_EQ(fixture.Offset(), 5 + 15 * kRowStep + 20 - kRegionHeight);
  EXPECT_EQ(fixture.driver.Rect(fixture.bars[15]).bottom, kRegionHeight);
  ASSERT_TRUE(fixture.driver.MoveFocus(fixture.bars[14]));
  EXPECT_EQ(fixture.Offset(), 5 + 15 * kRowStep + 20 - kRegionHeight) << "already in view";
  ASSERT_TRUE(fixture.driver.MoveFocus(fixture.bars[0]));
  EXPECT_EQ(fixture.Top(fixture.bars[0]), 0);
  ShowWindow(fixture.bars[19], SW_HIDE);
  EXPECT_FALSE(fixture.driver.MoveFocus(fixture.bars[19])) << "a hidden control takes no focus";
  EXPECT_EQ(fixture.driver.Focus(), fixture.bars[0]);
}

TEST(ScrollRegion, LessContentScrollsBackAndNoneLeavesNothingToScroll) {
  RegionFixture fixture;
  scrollregion::ScrollTo(fixture.region, kLastOffset);
  scrollregion::SetContentHeight(fixture.region, kRegionHeight + 30);
  EXPECT_EQ(fixture.Offset(), 30);
  EXPECT_EQ(fixture.Top(fixture.bars[0]), 5 - 30);
  for (HWND bar : fixture.bars) DestroyWindow(bar);
  scrollregion::SetContentHeight(fixture.region, 0);
  EXPECT_EQ(fixture.Offset(), 0);
  EXPECT_EQ(fixture.Top(fixture.labels[0]), 5);
  // Growing the region shows more: the offset keeps within what is left to show.
  scrollregion::SetContentHeight(fixture.region, kContentHeight);
  scrollregion::ScrollTo(fixture.region, kLastOffset);
  MoveWindow(fixture.region, 0, 95, 700, kContentHeight - 100, 0);
  EXPECT_EQ(fixture.Offset(), 100);
}

TEST(Focus, MovesWithMessagesAndGoesWithItsWindow) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND combo = CreateChild(main, "ComboBox", "", CBS_DROPDOWNLIST, 80, 10, 180, 500, 498);
  HWND bar = CreateChild(main, "msctls_trackbar32", "", 0, 80, 100, 200, 20, 500);
  combo::AddString(combo, "A");
  combo::AddString(combo, "B");
  EXPECT_EQ(GetFocus(), nullptr);
  ASSERT_TRUE(driver.PickComboItem(combo, 1));
  EXPECT_EQ(GetFocus(), combo) << "the click that opens the list";
  ASSERT_TRUE(driver.DragTrackbar(bar, 30));
  EXPECT_EQ(GetFocus(), bar);
  EXPECT_EQ(SetFocus(combo), bar);
  DestroyWindow(combo);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(SetFocus(combo), nullptr) << "a window that is gone";
  EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace

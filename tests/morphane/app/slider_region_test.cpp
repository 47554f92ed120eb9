// A real body set of 100 sliders in the main window: the rows scroll in their region, the first
// twelve stay where they always were, the buttons stay clear of them, and every row is reachable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/controls.h"
#include "platform/window/window.h"
#include "tests/morphane/app/app_fixture.h"

namespace {

using platform::HWND;
using platform::RECT;

constexpr int kSliders = 100;

class SliderRegionTest : public MorphaneAppTest {
 protected:
  void SetUp() override {
    Write(morphane_example::LargeWorkspace(300, kSliders));
    Start();
  }

  // A window's rectangle in the main window's client area.
  RECT InMain(HWND window) const {
    RECT r;
    platform::GetWindowRect(window, &r);
    platform::POINT topLeft{r.left, r.top};
    platform::ScreenToClient(Main(), &topLeft);
    return RECT{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top};
  }

  HWND Region() const { return theApp->sliderRegion; }
  const SliderState& Row(bool small, int i) const {
    return (small ? theApp->sliders.smallSliders : theApp->sliders.bigSliders).at(static_cast<std::size_t>(i));
  }
};

TEST_F(SliderRegionTest, TheFirstTwelveRowsSitWhereTheyAlwaysWereAndTheButtonsOverlapNoRow) {
  ASSERT_EQ(theApp->sliders.rows.size(), static_cast<std::size_t>(kSliders));
  const RECT region = InMain(Region());
  for (int i = 0; i < 12; ++i) {
    for (const auto& [small, x] : {std::pair{true, 80}, std::pair{false, 450}}) {
      const RECT bar = InMain(Row(small, i).trackbar);
      EXPECT_EQ((std::vector<int>{bar.left, bar.top, bar.right, bar.bottom}),
                (std::vector<int>{x, 100 + 30 * i, x + 200, 120 + 30 * i}))
          << "row " << i;
      EXPECT_EQ(InMain(Row(small, i).label).right, x) << "row " << i;
      EXPECT_LE(bar.bottom, region.bottom) << "row " << i << " is in view";
    }
  }
  EXPECT_GT(InMain(Row(true, 12).trackbar).bottom, region.bottom) << "the thirteenth row is below the view";
  // Every row, scrolled or not, stays inside the region; the buttons are below it.
  for (HWND button : {theApp->createButton, theApp->generateButton}) {
    if (!button) continue;
    EXPECT_GE(InMain(button).top, region.bottom);
    EXPECT_TRUE(driver.Visible(button));
  }
}

TEST_F(SliderRegionTest, ScrollingToTheLastRowLetsItsTrackbarMoveItsSlider) {
  const int last = kSliders - 1;
  EXPECT_EQ(Row(true, last).trackbar, nullptr) << "far out of view, no window yet";
  const float bigBefore = Row(false, last).value;

  // The wheel over the rows takes them up three at a time, to the end and no further.
  ASSERT_TRUE(driver.TurnWheel(Row(false, 5).label, -1));
  EXPECT_EQ(driver.ScrollPosition(Region()), 90);
  for (int notch = 0; notch < kSliders / 3 + 5; ++notch) ASSERT_TRUE(driver.TurnWheel(Region(), -1));
  const RECT region = InMain(Region());
  HWND lastBar = Row(true, last).trackbar;
  ASSERT_NE(lastBar, nullptr);
  const RECT bar = InMain(lastBar);
  EXPECT_LE(bar.bottom, region.bottom);
  EXPECT_GE(bar.top, region.top);
  EXPECT_EQ(driver.ScrollPosition(Region()), 30 * kSliders - (region.bottom - region.top));

  ASSERT_TRUE(driver.DragTrackbar(lastBar, 37));
  EXPECT_FLOAT_EQ(Row(true, last).value, 0.37f);
  EXPECT_EQ(driver.Text(Row(true, last).valueText), "37%");
  EXPECT_EQ(Row(false, last).value, bigBefore) << "only the moved column";
  EXPECT_FALSE(driver.DragTrackbar(Row(true, 0).trackbar, 10)) << "the first row has scrolled away";
}

TEST_F(SliderRegionTest, KeyboardFocusMovingDownTheRowsScrollsEachIntoView) {
  // As Tab does: from each row's trackbar to the next row's, which exists while it is one row
  // below the view and comes into view with the focus.
  for (int i = 0; i <= 60; ++i) {
    HWND bar = Row(false, i).trackbar;
    ASSERT_NE(bar, nullptr) << "row " << i;
    ASSERT_TRUE(driver.MoveFocus(bar)) << "row " << i;
  }
  HWND row60 = Row(false, 60).trackbar;
  const RECT region = InMain(Region());
  const RECT bar = InMain(row60);
  EXPECT_GE(bar.top, region.top);
  EXPECT_LE(bar.bottom, region.bottom);
  // The preset gives slider i (i x 37) mod 100 percent: 20 here, one more after the key.
  ASSERT_TRUE(driver.KeyTrackbar(row60, platform::VK_RIGHT));
  EXPECT_FLOAT_EQ(Row(false, 60).value, 0.21f);
}

TEST_F(SliderRegionTest, ARowMadeAsItComesIntoViewShowsWhatItsSliderHolds) {
  const int last = kSliders - 1;
  // Row 50 (Slider51) far below the view takes a preset's values, and its trackbar is hidden by
  // a requirement on Slider52, before it has any window.
  theApp->sliders.presets.Set("Half", "Slider51", 1.25f, 0.335f);
  theApp->sliders.AddRequirement("Slider52", "Slider51", 0.5f);
  theApp->sliders.ApplyPreset("Half");
  ASSERT_EQ(Row(true, 50).trackbar, nullptr);
  ASSERT_NE(Row(true, 51).value, 0.5f);
  ASSERT_NE(Row(false, 51).value, 0.5f);

  ASSERT_TRUE(driver.DragScrollThumb(Region(), 30 * kSliders));
  ASSERT_TRUE(driver.DragScrollThumb(Region(), 30 * 45));
  struct Expect {
    bool small;
    int position;
    const char* text;
  } expected[] = {{true, 33, "33.5%"}, {false, 100, "125%"}};
  for (const Expect& e : expected) {
    const SliderState& row = Row(e.small, 50);
    ASSERT_NE(row.trackbar, nullptr) << e.small;
    EXPECT_EQ(driver.TrackbarPosition(row.trackbar), e.position) << e.small;
    EXPECT_EQ(driver.Text(row.valueText), e.text) << e.small;
    EXPECT_EQ(driver.Text(row.label), "Slider51") << e.small;
    EXPECT_FALSE(driver.Visible(row.trackbar)) << e.small;
    EXPECT_TRUE(driver.Visible(row.label)) << e.small;
  }

  // The requirement met shows it.
  ASSERT_TRUE(driver.DragTrackbar(Row(true, 51).trackbar, 50));
  EXPECT_TRUE(driver.Visible(Row(true, 50).trackbar));
  EXPECT_FALSE(driver.Visible(Row(false, 50).trackbar));

  // The rows made here came after those at the end, yet sit before them, in the order Tab takes.
  ASSERT_NE(Row(true, last).trackbar, nullptr);
  const std::vector<HWND> children = driver.Children(Region());
  for (std::size_t k = 1; k < children.size(); ++k) {
    EXPECT_LE(driver.Rect(children[k - 1]).top, driver.Rect(children[k]).top) << k;
  }
}

TEST_F(SliderRegionTest, AnOutfitLoadedWhileScrolledStartsAgainFromTheTopRow) {
  const int last = kSliders - 1;
  ASSERT_TRUE(driver.DragScrollThumb(Region(), 30 * kSliders));
  ASSERT_NE(Row(true, last).trackbar, nullptr);
  theApp->ReloadOutfit("VelquinBody");  // what picking an outfit in the list does
  EXPECT_EQ(driver.ScrollPosition(Region()), 0);
  EXPECT_EQ(InMain(Row(true, 0).trackbar).top, 100);
  EXPECT_TRUE(driver.DragTrackbar(Row(true, 0).trackbar, 10));
  EXPECT_EQ(Row(true, last).trackbar, nullptr) << "the old rows went, the new last row waits for the view";
  EXPECT_EQ(driver.Children(Region()).size(), 6u * 13) << "the twelve rows in view and the one below";
}

}  // namespace

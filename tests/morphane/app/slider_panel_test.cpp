#include "morphane/app/slider_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "platform/window/controls.h"
#include "platform/window/model.h"
#include "platform/window/window.h"
#include "tests/morphane/app/slider_panel_fixture.h"
#include "tests/morphane/sliders/comma_locale.h"

namespace {

using platform::HWND;
using platform::RECT;

class SliderPanelTest : public ::testing::Test, public SliderWindowTest {
 protected:
  // The last two numbers are edges, not a width and height: a trackbar 200 wide at x 80 has its
  // right edge at 280.
  void ExpectRect(HWND window, int left, int top, int right, int bottom, const std::string& what) {
    RECT r = Rect(window);
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right, right) << what;
    EXPECT_EQ(r.bottom, bottom) << what;
  }
  // The index counts hidden sliders too. A wrong one makes at() throw, which fails the test
  // instead of reading past the end. The reference points into a vector, so one taken before
  // another slider is added may dangle.
  SliderState& Small(std::size_t i) { return panel->smallSliders.at(i); }
  SliderState& Big(std::size_t i) { return panel->bigSliders.at(i); }
};

TEST_F(SliderPanelTest, RowsAreLaidOutInTwoColumnsAndHiddenSlidersTakeNoRow) {
  panel->AddSlider("Breasts", false);
  panel->AddHiddenSlider("Secret", true);
  panel->AddSlider("Hips", true);
  ASSERT_EQ(panel->smallSliders.size(), 3u);
  ASSERT_EQ(panel->bigSliders.size(), 3u);
  EXPECT_EQ(panel->rows.size(), 2u);

  struct Row {
    std::size_t index;
    const char* name;
    int y;
    int id;
  } rows[] = {{0, "Breasts", 100, 500}, {2, "Hips", 130, 502}};
  for (const Row& row : rows) {
    for (auto [state, x] : {std::pair{&Small(row.index), 80}, std::pair{&Big(row.index), 450}}) {
      const std::string what = std::string(row.name) + " at x " + std::to_string(x);
      EXPECT_EQ(driver.ClassName(state->trackbar), "msctls_trackbar32") << what;
      EXPECT_EQ(Text(state->trackbar), "Trackbar") << what;
      EXPECT_EQ(platform::GetDlgCtrlID(state->trackbar), row.id) << what;
      EXPECT_EQ(platform::GetParent(state->trackbar), mainWindow) << what;
      ExpectRect(state->trackbar, x, row.y, x + 200, row.y + 20, what);
      // The buddies sit right beside the trackbar, the label right-aligned.
      ExpectRect(state->label, x - 80, row.y, x, row.y + 20, what + " label");
      ExpectRect(state->valueText, x + 200, row.y, x + 230, row.y + 20, what + " value");
      EXPECT_EQ(Text(state->label), row.name) << what;
      EXPECT_EQ(Text(state->valueText), "0") << what;
      for (HWND w : {state->trackbar, state->label, state->valueText}) EXPECT_TRUE(driver.Visible(w)) << what;
      const auto* label = platform::model::Find(state->label);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->style & platform::SS_TYPEMASK, platform::SS_RIGHT) << what;
      EXPECT_EQ(label->font, font) << what;
      EXPECT_EQ(platform::model::Find(state->valueText)->font, font) << what;
      EXPECT_EQ(platform::trackbar::GetRangeMin(state->trackbar), 0) << what;
      EXPECT_EQ(platform::trackbar::GetRangeMax(state->trackbar), 100) << what;
      EXPECT_EQ(platform::trackbar::GetPageSize(state->trackbar), 20) << what;
      EXPECT_EQ(platform::model::Find(state->trackbar)->trackbar.tickFrequency, 5) << what;
      EXPECT_TRUE(platform::model::Find(state->trackbar)->style & platform::TBS_AUTOTICKS) << what;
      EXPECT_EQ(state->name, row.name) << what;
    }
  }
  EXPECT_FALSE(Small(0).invert);
  EXPECT_TRUE(Big(2).invert);
  for (SliderState* hidden : {&Small(1), &Big(1)}) {
    EXPECT_EQ(hidden->trackbar, nullptr);
    EXPECT_EQ(hidden->label, nullptr);
    EXPECT_EQ(hidden->valueText, nullptr);
    EXPECT_EQ(hidden->name, "Secret");
    EXPECT_TRUE(hidden->invert);
  }
  // Three windows per column and row, nothing for the hidden slider.
  EXPECT_EQ(driver.Children(mainWindow).size(), 12u);
}

TEST_F(SliderPanelTest, RowsGoOnDownwardsWithoutLimit) {
  // Rows are 30 apart from y 100 on: row 11 is at 100 + 11 * 30 = 430, row 15 at 550. The window
  // is created 550 high, so the last row lies beyond its bottom and must be created all the same.
  for (int i = 0; i < 16; ++i) panel->AddSlider("S" + std::to_string(i), false);
  EXPECT_EQ(Rect(Small(11).trackbar).top, 430);
  EXPECT_EQ(Rect(Big(15).trackbar).top, 550);
  EXPECT_EQ(platform::GetDlgCtrlID(Big(15).trackbar), 515);
}

TEST_F(SliderPanelTest, ValueTextsAsTheUserReadsThem) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, "50%"},     {0.335f, "33.5%"},     {1.5f, "150%"},        {-0.2f, "-20%"},  {0, "0%"},
      {0.57f, "57%"},    {1.0f / 3, "33.3333%"}, {0.123456789f, "12.3457%"}, {1e-7f, "1e-05%"},
      {1e-6f, "0.0001%"}, {9999.99f, "999999%"}, {10000, "1e+06%"},
  };
  // The texts are the value times 100 with six significant digits, as %g writes them. That hides
  // single-precision noise (0.57 shows as 57%) and switches to an exponent at both ends: 1e-6
  // gives 0.0001 but 1e-7 gives 1e-05, and 9999.99 gives 999999 but 10000 gives 1e+06.
  panel->AddSlider("X", false);
  for (const Case& c : cases) {
    EXPECT_EQ(PercentText(c.value), c.text);
    Small(0).SetValue(c.value);
    EXPECT_EQ(Text(Small(0).valueText), c.text);
    EXPECT_EQ(Small(0).value, c.value);
  }
  // The big column was never set, so it keeps the text it was created with, which has no percent
  // sign. The sign first comes with SetValue.
  EXPECT_EQ(Text(Big(0).valueText), "0");
  // SetValue shows the value; it does not move the trackbar.
  EXPECT_EQ(driver.TrackbarPosition(Small(0).trackbar), 0);
}

TEST_F(SliderPanelTest, ValueTextsKeepTheDecimalPointInAnyLocale) {
  CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be installed";
  // Proves that the comma is really in force for printf-style formatting. Without this check the
  // test could pass simply because the locale had no effect.
  char check[16];
  std::snprintf(check, sizeof check, "%g", 33.5);
  ASSERT_EQ(std::string(check), "33,5") << "the locale does not write a decimal comma";
  panel->AddSlider("X", false);
  Small(0).SetValue(0.335f);
  EXPECT_EQ(Text(Small(0).valueText), "33.5%");
}

TEST_F(SliderPanelTest, ApplyPresetTakesPresetValuesElseDefaultsAndParksTheTrackbar) {
  panel->AddSlider("Wide", false);
  panel->AddSlider("Low", false);
  panel->AddSlider("Odd", false);
  panel->AddHiddenSlider("Ghost", false);
  // The big value comes first, then the small one: Wide gets 1.5 in the big column and 0.25 in the
  // small. presets.Set takes its two values in the same order, with -1 for a side that the preset
  // does not give.
  panel->SetDefaults("Wide", 1.5f, 0.25f);
  panel->SetDefaults("Low", -0.2f, 0.1f);
  panel->SetDefaults("Odd", 0.57f, 0.5f);
  panel->SetDefaults("Ghost", 0.7f, 0.3f);
  panel->presets.Set("Slim", "Low", -1, 0.9f);  // left only: the right keeps its default
  panel->presets.Set("Slim", "Ghost", 0.05f, -1);

  // Defaults change nothing that shows until a preset is applied.
  EXPECT_EQ(Text(Big(0).valueText), "0");
  EXPECT_EQ(Big(0).value, 0);

  panel->ApplyPreset("Slim");
  // The value is kept unclamped while the trackbar stops at its ends: 1.5 shows as 150% at
  // position 100, -0.2 as -20% at position 0. Text and position may also disagree by one, as 0.57
  // in single precision lies just below 0.57 and truncates to 56, yet its text rounds to 57%.
  struct Expect {
    SliderState* state;
    float value;
    const char* text;
    int position;
  } expected[] = {  // positions truncate x x 100 of the single-precision value: 0.9 gives 89
      {&Big(0), 1.5f, "150%", 100}, {&Small(0), 0.25f, "25%", 25}, {&Big(1), -0.2f, "-20%", 0},
      {&Small(1), 0.9f, "90%", 89}, {&Big(2), 0.57f, "57%", 56},   {&Small(2), 0.5f, "50%", 50},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(e.state->value, e.value) << e.state->name;
    EXPECT_EQ(Text(e.state->valueText), e.text) << e.state->name;
    EXPECT_EQ(driver.TrackbarPosition(e.state->trackbar), e.position) << e.state->name;
  }
  EXPECT_EQ(Big(3).value, 0.05f);
  EXPECT_EQ(Small(3).value, 0);  // joining an existing preset gave it (0.05, 0), not its default

  // An unknown preset does not leave the sliders as they were: they go back to their defaults, so
  // Low's small side drops from the preset's 0.9 to 0.1 and Ghost's big side returns to 0.7.
  panel->ApplyPreset("No such preset");
  EXPECT_EQ(Small(1).value, 0.1f);
  EXPECT_EQ(Big(3).value, 0.7f);
  EXPECT_EQ(Text(Small(1).valueText), "10%");
}

TEST_F(SliderPanelTest, ValuesThatNoTrackbarPositionHoldsParkItAtAnEnd) {
  panel->AddSlider("X", false);
  struct Case {
    float value;
    int position;
  } cases[] = {{1e30f, 100}, {-1e30f, 0}, {std::numeric_limits<float>::infinity(), 100},
               {std::numeric_limits<float>::quiet_NaN(), 0}, {0.999f, 99}, {-0.001f, 0}};
  // Converting a float that an int cannot hold is undefined in C++, so the limits must act before
  // the conversion, and NaN needs an answer of its own. The cases alternate between the upper and
  // the lower end, so a trackbar that failed to move would still stand at the previous case's
  // position and be noticed.
  for (const Case& c : cases) {
    panel->SetDefaults("X", c.value, c.value);
    panel->ApplyPreset("NOVK");
    EXPECT_EQ(driver.TrackbarPosition(Big(0).trackbar), c.position) << c.value;
  }
}

TEST_F(SliderPanelTest, DraggingOneTrackbarChangesOnlyItsColumnsValue) {
  panel->AddSlider("A", false);
  panel->AddSlider("B", false);
  panel->ApplyPreset("NOVK");

  // A position becomes a value by division by 100, so 37 gives 0.37. The comparison allows for
  // rounding there, while the two ends, 0 and 1, are exact.
  ASSERT_TRUE(driver.DragTrackbar(Small(0).trackbar, 37));
  EXPECT_FLOAT_EQ(Small(0).value, 0.37f);
  EXPECT_EQ(Text(Small(0).valueText), "37%");
  EXPECT_EQ(Big(0).value, 0);
  EXPECT_EQ(Text(Big(0).valueText), "0%");
  EXPECT_EQ(Small(1).value, 0);

  ASSERT_TRUE(driver.DragTrackbar(Big(1).trackbar, 250));  // clamped by the trackbar
  EXPECT_EQ(Big(1).value, 1.0f);
  EXPECT_EQ(Text(Big(1).valueText), "100%");

  // The arrow key moves by one position and VK_PRIOR by the page size of 20, so the value goes
  // from 1 to 0.99 and then to 0.79, before VK_HOME takes it to 0.
  ASSERT_TRUE(driver.KeyTrackbar(Big(1).trackbar, platform::VK_LEFT));
  EXPECT_FLOAT_EQ(Big(1).value, 0.99f);
  ASSERT_TRUE(driver.KeyTrackbar(Big(1).trackbar, platform::VK_PRIOR));
  EXPECT_FLOAT_EQ(Big(1).value, 0.79f);
  ASSERT_TRUE(driver.KeyTrackbar(Big(1).trackbar, platform::VK_HOME));
  EXPECT_EQ(Big(1).value, 0);
  EXPECT_FLOAT_EQ(Small(0).value, 0.37f);
}

TEST_F(SliderPanelTest, ScrollCodesDecideWhereTheValueComesFrom) {
  panel->AddSlider("A", false);
  HWND trackbar = Small(0).trackbar;
  struct Case {
    int code;
    bool changes;
    float value;  // position 25 comes with the message, the trackbar stands at 60
  } cases[] = {{0, true, 0.6f}, {1, true, 0.6f}, {2, true, 0.6f}, {3, true, 0.6f}, {4, false, 0},
               {5, true, 0.25f}, {6, true, 0.6f}, {7, true, 0.6f}, {8, true, 0.6f}, {9, false, 0}};
  // Code 5 takes the position from the message, 25 here, and codes 4 and 9 are ignored; the others
  // read the trackbar, which stands at 60. Starting again from 0.125 in each round matters:
  // otherwise the result of the round before could pass for the current one.
  for (const Case& c : cases) {
    Small(0).SetValue(0.125f);
    platform::trackbar::SetPos(trackbar, 60, true);
    app->OnHScroll(c.code, trackbar, 25);
    EXPECT_FLOAT_EQ(Small(0).value, c.changes ? c.value : 0.125f) << "code " << c.code;
    EXPECT_EQ(Big(0).value, 0) << "code " << c.code;
  }
}

TEST_F(SliderPanelTest, AMessageWithoutAKnownTrackbarChangesNothing) {
  panel->AddHiddenSlider("Ghost", false);
  panel->AddSlider("A", false);
  // Ghost's trackbar handle is null too, so a plain handle comparison would match it here and set
  // its value. The main window covers the other case, a real window that belongs to no slider.
  panel->OnTrackbar(nullptr, 0.5f);
  panel->OnTrackbar(mainWindow, 0.5f);
  for (const auto* column : {&panel->smallSliders, &panel->bigSliders}) {
    for (const SliderState& state : *column) EXPECT_EQ(state.value, 0) << state.name;
  }
}

TEST_F(SliderPanelTest, RequirementsShowTheDependentTrackbarPerColumn) {
  panel->AddSlider("B", false);
  panel->AddSlider("A", false);
  panel->AddRequirement("B", "A", 1.0f);
  panel->AddRequirement("Missing", "A", 1.0f);
  panel->AddRequirement("B", "Missing", 1.0f);
  ASSERT_EQ(Big(0).requirements.size(), 1u);
  ASSERT_EQ(Small(0).requirements.size(), 1u);
  EXPECT_EQ(Big(0).requirements[0].slider, 1u);
  EXPECT_EQ(Small(0).requirements[0].slider, 1u);
  EXPECT_TRUE(Big(1).requirements.empty());

  panel->SetDefaults("B", 1.0f, 0.5f);
  panel->ApplyPreset("NOVK");
  EXPECT_TRUE(driver.Visible(Big(1).trackbar));
  EXPECT_FALSE(driver.Visible(Small(1).trackbar));
  // Only the trackbar goes: its label and value display stay.
  EXPECT_TRUE(driver.Visible(Small(1).label));
  EXPECT_TRUE(driver.Visible(Small(1).valueText));

  ASSERT_TRUE(driver.DragTrackbar(Big(0).trackbar, 99));
  EXPECT_FALSE(driver.Visible(Big(1).trackbar));
  EXPECT_FALSE(driver.DragTrackbar(Big(1).trackbar, 50));  // a hidden trackbar cannot be moved
  ASSERT_TRUE(driver.DragTrackbar(Big(0).trackbar, 100));
  EXPECT_TRUE(driver.Visible(Big(1).trackbar));
  ASSERT_TRUE(driver.DragTrackbar(Small(0).trackbar, 100));
  EXPECT_TRUE(driver.Visible(Small(1).trackbar));

  // A value of 1.5 is not 1.0, although the trackbar stands at its end.
  panel->SetDefaults("B", 1.5f, 1.5f);
  panel->ApplyPreset("NOVK");
  EXPECT_EQ(driver.TrackbarPosition(Big(0).trackbar), 100);
  EXPECT_FALSE(driver.Visible(Big(1).trackbar));
}

TEST_F(SliderPanelTest, ARequirementNeedsTheRequiredSliderToExistFirst) {
  panel->AddSlider("A", false);
  // Names are looked up at the moment of the call, and adding B afterwards does not revive the
  // request. Callers must add both sliders before the requirement that links them.
  panel->AddRequirement("B", "A", 0);  // B comes later: nothing is kept
  panel->AddSlider("B", false);
  panel->ApplyPreset("NOVK");
  EXPECT_TRUE(Big(1).requirements.empty());
  EXPECT_TRUE(driver.Visible(Big(0).trackbar));
}

TEST_F(SliderPanelTest, ARequirementBindsTheLastSliderOfEachName) {
  panel->AddSlider("B", false);
  panel->AddSlider("A", false);
  panel->AddSlider("B", false);
  panel->AddSlider("A", false);
  panel->AddRequirement("B", "A", 0.5f);
  for (auto* column : {&panel->smallSliders, &panel->bigSliders}) {
    EXPECT_TRUE(column->at(0).requirements.empty());
    ASSERT_EQ(column->at(2).requirements.size(), 1u);
    EXPECT_EQ(column->at(2).requirements[0].slider, 3u);
    EXPECT_EQ(column->at(2).requirements[0].value, 0.5f);
  }
  panel->ApplyPreset("NOVK");
  EXPECT_TRUE(driver.Visible(Big(1).trackbar));
  EXPECT_FALSE(driver.Visible(Big(3).trackbar));
  ASSERT_TRUE(driver.DragTrackbar(Big(2).trackbar, 50));
  EXPECT_TRUE(driver.Visible(Big(3).trackbar));
  EXPECT_FALSE(driver.Visible(Small(3).trackbar));
}

TEST_F(SliderPanelTest, SlidersOfTheSameNameShareDefaultsDataAndPresetsButMoveAlone) {
  panel->AddSlider("X", false);
  panel->AddHiddenSlider("X", true);
  panel->AddSlider("X", false);
  panel->AddSlider("Y", false);
  panel->SetDefaults("X", 0.4f, 0.2f);
  panel->AddDataName("X", "X body");
  panel->AddDataName("X", "X hands");
  panel->presets.Set("P", "X", 0.9f, -1);
  panel->ApplyPreset("P");
  // Defaults, data names and presets go by name and so reach all three X sliders, the hidden one
  // at index 1 included. The preset gives just the big side, so the small side falls back to the
  // default of 0.2.
  for (std::size_t i : {0u, 1u, 2u}) {
    EXPECT_EQ(Big(i).value, 0.9f) << i;
    EXPECT_EQ(Small(i).value, 0.2f) << i;
    EXPECT_EQ(Small(i).defaultValue, 0.2f) << i;
    EXPECT_EQ(Big(i).defaultValue, 0.4f) << i;
    EXPECT_EQ(Big(i).dataNames, (std::vector<std::string>{"X body", "X hands"})) << i;
    EXPECT_EQ(Small(i).dataNames, Big(i).dataNames) << i;
  }
  EXPECT_TRUE(Big(3).dataNames.empty());
  EXPECT_EQ(Big(3).value, 0);

  // A drag is matched by window handle instead, so it changes the one slider at index 2 and leaves
  // its namesakes at 0.2.
  ASSERT_TRUE(driver.DragTrackbar(Small(2).trackbar, 70));
  EXPECT_FLOAT_EQ(Small(2).value, 0.7f);
  EXPECT_EQ(Small(0).value, 0.2f);
  EXPECT_EQ(Small(1).value, 0.2f);
}

TEST_F(SliderPanelTest, ClearRemovesEveryRowAndStartsOver) {
  panel->AddSlider("A", false);
  panel->AddHiddenSlider("H", false);
  panel->AddSlider("B", false);
  panel->presets.Set("NOVK", "A", 1, 1);
  std::vector<HWND> windows;
  for (const auto* column : {&panel->smallSliders, &panel->bigSliders}) {
    for (const SliderState& s : *column) {
      if (s.trackbar) windows.insert(windows.end(), {s.trackbar, s.label, s.valueText});
    }
  }
  ASSERT_EQ(windows.size(), 12u);

  panel->Clear();
  for (HWND w : windows) EXPECT_FALSE(platform::IsWindow(w));
  EXPECT_TRUE(driver.Children(mainWindow).empty());
  EXPECT_TRUE(panel->smallSliders.empty());
  EXPECT_TRUE(panel->bigSliders.empty());
  EXPECT_TRUE(panel->presets.presets.empty());
  EXPECT_EQ(panel->rows.size(), 0u);

  panel->AddSlider("C", false);
  EXPECT_EQ(Rect(Big(0).trackbar).top, 100);
  EXPECT_EQ(platform::GetDlgCtrlID(Big(0).trackbar), 500);
}

}  // namespace

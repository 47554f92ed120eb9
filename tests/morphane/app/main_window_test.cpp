#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "morphane/app/main_window.h"
#include "morphane/app/resources.h"
#include "morphane/app/texts.h"
#include "platform/text.h"
#include "platform/window/model.h"
#include "platform/window/window.h"
#include "tests/morphane/app/app_fixture.h"

namespace {

using platform::HWND;

// Held in UTF-8 like every text of the program; in code page 936 they are the original's bytes.
TEST(MorphaneTexts, ControlTextsAreTheChineseWordsOfCodePage936) {
  struct Case {
    const char* text;
    const char* codePage936;
  } cases[] = {
      {TEXT_OUTFIT_LABEL, "\xc9\xed\xd0\xce:"},
      {TEXT_PRESET_LABEL, "\xd4\xa4\xc9\xe8:"},
      {TEXT_SMALL_HEADING, "\xd7\xee\xd0\xa1\xc5\xd6\xca\xdd\xd6\xb5"},
      {TEXT_BIG_HEADING, "\xd7\xee\xb4\xf3\xc5\xd6\xca\xdd\xd6\xb5"},
      {TEXT_CREATE_BUTTON, "\xb4\xb4\xbd\xa8\xc9\xed\xd0\xce"},
      {TEXT_BUILD_SUCCEEDED, "\xc9\xed\xd0\xce\xb4\xb4\xbd\xa8\xb3\xc9\xb9\xa6\xa3\xa1"},
      {TEXT_PREVIEW_BUTTON, "\xd4\xa4\xc0\xc0"},
      {TEXT_RESET_VIEW, "\xd6\xd8\xd6\xc3\xca\xd3\xcd\xbc"},
      {TEXT_WEIGHT_LABEL, "\xc5\xd6\xca\xdd\xd6\xb5"},
      {TEXT_NO_TRIANGLES, "\xc3\xbb\xd3\xd0\xbf\xc9\xcf\xd4\xca\xbe\xb5\xc4\xc8\xfd\xbd\xc7\xd0\xce"},
      {TEXT_CANNOT_READ, "\xce\xde\xb7\xa8\xb6\xc1\xc8\xa1: "},
  };
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_TRUE(platform::Utf8ToCodePage(c.text, bytes, platform::CP_CHINESE_SIMPLIFIED)) << c.text;
    EXPECT_EQ(bytes, c.codePage936) << c.text;
  }
}

TEST_F(MorphaneAppTest, StartUpShowsTheWindowWithItsControlsInPlace) {
  Write(morphane_example::ExampleWorkspace());
  Start();
  EXPECT_EQ(driver.Text(Main()), "Morphane");
  EXPECT_EQ(driver.ClassName(Main()), "MORPHANE");
  const platform::RECT outer = driver.Rect(Main());
  EXPECT_EQ(outer.right - outer.left, 730);
  EXPECT_EQ(outer.bottom - outer.top, 550);
  EXPECT_TRUE(driver.Visible(Main()));
  EXPECT_EQ(platform::GetMenu(Main()), nullptr);

  struct Control {
    HWND window;
    const char* className;
    std::string text;
    int x, y, width, height;
    bool ownFont;
  } controls[] = {
      {driver.FindChildByText(Main(), TEXT_OUTFIT_LABEL), "STATIC", TEXT_OUTFIT_LABEL, 10, 13, 70, 30, true},
      {Child(IDC_OUTFIT_LIST), "ComboBox", "VelquinBody", 80, 10, 180, 500, true},
      {driver.FindChildByText(Main(), TEXT_PRESET_LABEL), "STATIC", TEXT_PRESET_LABEL, 10, 43, 40, 30, true},
      {Child(IDC_PRESETS_LIST), "ComboBox", "NOVK", 80, 40, 180, 500, true},
      {driver.FindChildByText(Main(), TEXT_SMALL_HEADING), "STATIC", TEXT_SMALL_HEADING, 80, 80, 200, 30, false},
      {driver.FindChildByText(Main(), TEXT_BIG_HEADING), "STATIC", TEXT_BIG_HEADING, 450, 80, 200, 30, false},
      // Between the headings' text and the create button, twelve rows high, the window's width.
      {theApp->sliderRegion, "ScrollRegion", "", 0, 95, 724, 360, false},
      // Below the region: no row runs under it.
      {Child(IDC_CREATE), "BUTTON", TEXT_CREATE_BUTTON, 300, 460, 128, 50, true},
      {Child(IDC_PREVIEW), "BUTTON", TEXT_PREVIEW_BUTTON, 440, 460, 120, 25, true},
      {Child(IDC_GENERATE), "BUTTON", "Generate", 570, 460, 128, 25, true},
  };
  for (const auto& c : controls) {
    ASSERT_NE(c.window, nullptr) << c.text;
    EXPECT_EQ(driver.ClassName(c.window), c.className) << c.text;
    EXPECT_EQ(driver.Text(c.window), c.text);
    const platform::RECT r = driver.Rect(c.window);
    // A combo box's height is that of its dropped-down list.
    const platform::model::WindowRecord* record = platform::model::Find(c.window);
    const int height = record->kind == platform::model::ControlKind::Combo ? record->combo.droppedHeight
                                                                              : r.bottom - r.top;
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right - r.left, height}),
              (std::vector<int>{c.x, c.y, c.width, c.height}))
        << c.text;
    EXPECT_EQ(record->font, c.ownFont ? theApp->font : nullptr) << c.text;
    EXPECT_TRUE(driver.Visible(c.window)) << c.text;
  }
  EXPECT_EQ(theApp->outfitList, Child(IDC_OUTFIT_LIST));
  EXPECT_EQ(theApp->preSetsList, Child(IDC_PRESETS_LIST));
  EXPECT_EQ(theApp->createButton, Child(IDC_CREATE));
  EXPECT_EQ(theApp->generateButton, Child(IDC_GENERATE));

  const platform::model::FontRecord* font = platform::model::FindFont(theApp->font);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->face, "Tahoma");
  EXPECT_EQ(font->height, -11);  // 8 points at 96 pixels per inch

  // The set files are listed in the folder's own order.
  const auto outfits = driver.ComboItems(theApp->outfitList);
  EXPECT_EQ(std::set<std::string>(outfits.begin(), outfits.end()),
            (std::set<std::string>{"VelquinBody", "Velquin Armor", "VelquinBody 2016"}));
  EXPECT_EQ(outfits.size(), 3u);
  EXPECT_EQ(driver.ComboItems(theApp->preSetsList),
            (std::vector<std::string>{"Athletic", "Curvy", "NOVK", "NOVK Slim"}));

  // Thirteen sliders, one of them hidden: twelve rows of two trackbars.
  ASSERT_EQ(theApp->sliders.smallSliders.size(), 13u);
  int visibleRows = 0;
  for (const SliderState& state : theApp->sliders.smallSliders) visibleRows += state.trackbar ? 1 : 0;
  EXPECT_EQ(visibleRows, 12);
  EXPECT_EQ(theApp->sliders.rows.size(), 12u);
  // NOVK's values, else the defaults.
  EXPECT_FLOAT_EQ(Slider(true, "Breasts")->value, 0.1f);
  EXPECT_FLOAT_EQ(Slider(false, "Breasts")->value, 0.7f);
  EXPECT_FLOAT_EQ(Slider(false, "Muscle")->value, 0.3f);
  EXPECT_FLOAT_EQ(Slider(false, "BreastsSmall")->value, 1.0f);
  EXPECT_FLOAT_EQ(Slider(false, "Belly")->value, 0.3f);
  EXPECT_FLOAT_EQ(Slider(true, "Belly")->value, 0.0f);
}

TEST_F(MorphaneAppTest, StartUpWithoutAnyFilesStillShowsTheWindow) {
  // Nothing has been written to the folder, so start-up finds no config, sets or presets. The
  // lists stay empty with no selection, and Generate is left out because nothing enables it.
  Start();
  EXPECT_TRUE(driver.Visible(Main()));
  EXPECT_TRUE(driver.ComboItems(Child(IDC_OUTFIT_LIST)).empty());
  EXPECT_TRUE(driver.ComboItems(Child(IDC_PRESETS_LIST)).empty());
  EXPECT_EQ(driver.ComboSelection(Child(IDC_PRESETS_LIST)), -1);
  EXPECT_NE(Child(IDC_CREATE), nullptr);
  EXPECT_EQ(Child(IDC_GENERATE), nullptr);
  EXPECT_EQ(theApp->generateButton, nullptr);
  EXPECT_TRUE(theApp->sliders.smallSliders.empty());
  EXPECT_TRUE(theApp->config.empty());
}

TEST_F(MorphaneAppTest, RegistryAloneGivesTheDataFolder) {
  // The old prefix has to be gone before the new one is set up. A plain assignment would construct
  // the new one first and destroy the old one after it.
  prefix.reset();
  prefix = std::make_unique<test_support::GamePrefix>("C:\\Games\\Skyrim\\");
  Start();
  EXPECT_EQ(theApp->config, (std::map<std::string, std::string>{{"SkyrimDataPath", "C:\\Games\\Skyrim\\Data\\"}}));
}

TEST_F(MorphaneAppTest, AltQuestionMarkAndAltSlashOpenTheAboutBox) {
  Start();
  platform::HACCEL accelerators =
      platform::LoadAccelerators(platform::GetModuleHandle(nullptr), platform::MAKEINTRESOURCE(IDC_MORPHANE));
  // The letter a is there as a key without an accelerator: three keys are pressed, but only two
  // dialogs may open. The keys wait in the queue until Pump translates them with the table.
  for (char key : {'?', '/', 'a'}) driver.PressAccelerator(Main(), key);
  driver.Pump(accelerators);
  const auto& dialogs = driver.ShownDialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  for (const auto& dialog : dialogs) {
    EXPECT_EQ(dialog.owner, Main());
    EXPECT_EQ(dialog.caption, "About Morphane");
    EXPECT_EQ(dialog.controlTexts, (std::vector<std::string>{"", ABOUT_VERSION_LINE, ABOUT_SECOND_LINE, "OK"}));
    EXPECT_EQ(dialog.result, platform::IDOK);
  }
  EXPECT_TRUE(driver.ShownMessageBoxes().empty());
}

TEST_F(MorphaneAppTest, ClosingTheWindowEndsWithZeroAfterTheAppIsDestroyed) {
  Write(BareWorkspace());
  SliderApp* during = nullptr;
  // WinMain returns only once the window is closed, so both steps are queued beforehand and run
  // when its loop is idle. The first notes the app while it is alive, the second closes the
  // window.
  driver.WhenIdle({[&] { during = theApp; },
                   [&] { EXPECT_TRUE(driver.CloseWindow(theApp->mainWindow)); }});
  const int exitCode = WinMain(platform::GetModuleHandle(nullptr), nullptr, nullptr, platform::SW_SHOWNORMAL);
  EXPECT_EQ(exitCode, 0);
  // Without this check, a run that never created the app would also pass the null check below.
  EXPECT_NE(during, nullptr);
  // WinMain deletes the app itself, so the fixture's Stop finds nothing left to do.
  EXPECT_EQ(theApp, nullptr);
  EXPECT_TRUE(driver.TopLevelWindows().empty());
}

}  // namespace

// The main window, its menu, the About box, the controls' layout and the end of the program.
#include <gtest/gtest.h>

#include "platform/window/model.h"
#include "platform/window/user_input.h"
#include "tests/tintara/app/tintara_session.h"

namespace tintara_test {
namespace {

using platform::DialogAction;

TEST(TintaraMainWindow, OpensAtItsSizeWithTitleClassAndMenu) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  platform::HWND main = s.app().mainWindow;
  EXPECT_EQ(s.driver.ClassName(main), "TINTARA");
  EXPECT_EQ(s.driver.Text(main), "Velquin's Tintara");
  EXPECT_TRUE(s.driver.Visible(main));
  platform::RECT r = s.driver.Rect(main);
  EXPECT_EQ(r.right - r.left, 730);
  EXPECT_EQ(r.bottom - r.top, 670);
  const platform::model::MenuRecord* menu = platform::model::FindMenu(platform::GetMenu(main));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);
  EXPECT_EQ(menu->items[0].text, "&File");
  EXPECT_EQ(menu->items[0].items.at(0).text, "E&xit");
  EXPECT_EQ(menu->items[0].items.at(0).commandId, IDM_EXIT);
  EXPECT_EQ(menu->items[1].text, "&Help");
  EXPECT_EQ(menu->items[1].items.at(0).text, "&About ...");
  EXPECT_EQ(menu->items[1].items.at(0).commandId, IDM_ABOUT);
  const platform::model::FontRecord* font = platform::model::FindFont(s.app().font);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->face, "Tahoma");
  EXPECT_EQ(font->height, -11) << "8 points at 96 pixels per inch";
}

TEST(TintaraMainWindow, ControlsSitWhereTheWorkflowExpectsThem) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  platform::HWND main = s.app().mainWindow;
  EXPECT_EQ(s.driver.Children(main).size(), 19u);
  struct Case {
    int id;
    std::string className;
    platform::RECT rect;
  } cases[] = {
      {IDC_SETS_LIST, "ComboBox", {50, 10, 230, 510}},
      {IDC_SUBSET_LIST, "SysListView32", {10, 70, 230, 310}},
      {IDC_USE_INSTALLED, "BUTTON", {15, 555, 235, 585}},
      {IDC_SOURCE_TREE, "SysTreeView32", {10, 330, 230, 560}},
      {IDC_LIBRARY_TREE, "SysTreeView32", {250, 30, 550, 580}},
      {IDC_SOURCE_PREVIEW, "STATIC", {570, 25, 698, 153}},
      {IDC_PREVIEW, "BUTTON", {570, 460, 698, 485}},
      {IDC_BLEND, "BUTTON", {570, 510, 698, 560}},
  };
  for (const auto& c : cases) {
    platform::HWND control = s.driver.FindChildById(main, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(s.driver.ClassName(control), c.className) << c.id;
    platform::RECT r = s.driver.Rect(control);
    EXPECT_EQ(r.left, c.rect.left) << c.id;
    EXPECT_EQ(r.top, c.rect.top) << c.id;
    // A bitmap control without SS_REALSIZECONTROL takes the bitmap's size; a combo box's height
    // given at creation is its dropped-down list's.
    if (c.id != IDC_SOURCE_PREVIEW && c.id != IDC_SETS_LIST) {
      EXPECT_EQ(r.right, c.rect.right) << c.id;
      EXPECT_EQ(r.bottom, c.rect.bottom) << c.id;
    }
    EXPECT_EQ(platform::model::Find(control)->font, s.app().font) << c.id;
  }
  platform::RECT status = s.driver.Rect(s.app().statusLine);
  EXPECT_EQ(status.top, 595);
  EXPECT_EQ(status.right - status.left, 714);
  EXPECT_EQ(s.driver.Text(s.app().useInstalledCheck), "Use Currently installed textures");
  EXPECT_EQ(s.driver.Text(s.app().blendButton), "Blend Images");
  const platform::model::WindowRecord* list = platform::model::Find(s.app().subSetList);
  EXPECT_EQ(list->list.extendedStyle, platform::LVS_EX_GRIDLINES | platform::LVS_EX_CHECKBOXES |
                                          platform::LVS_EX_FULLROWSELECT);
  ASSERT_EQ(list->list.columns.size(), 1u);
  EXPECT_EQ(list->list.columns[0].heading, "3. Choose What to Change");
  EXPECT_EQ(list->list.columns[0].width, 216);
  EXPECT_NE(s.driver.FindChildByText(main, "5. Choose Texture Mod to Apply"), nullptr);
}

TEST(TintaraMainWindow, AboutBoxOpensFromTheMenuAndBothAccelerators) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  platform::HWND main = s.app().mainWindow;
  s.driver.ScriptDialogActions({{DialogAction::Kind::Button, platform::IDOK},
                                {DialogAction::Kind::Escape, 0},
                                {DialogAction::Kind::CloseBox, 0}});
  ASSERT_TRUE(s.driver.ChooseMenuItem(main, IDM_ABOUT));
  s.driver.Pump();
  ASSERT_TRUE(s.driver.PressAccelerator(main, '?'));
  ASSERT_TRUE(s.driver.PressAccelerator(main, '/'));
  s.driver.Pump(platform::LoadAccelerators(platform::GetModuleHandle(nullptr), platform::MAKEINTRESOURCE(109)));
  ASSERT_EQ(s.driver.ShownDialogs().size(), 3u);
  const platform::INT_PTR results[] = {platform::IDOK, platform::IDCANCEL, platform::IDCANCEL};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& dialog = s.driver.ShownDialogs()[i];
    EXPECT_EQ(dialog.caption, "About Velquin's Tintara");
    EXPECT_EQ(dialog.owner, main);
    EXPECT_EQ(dialog.result, results[i]) << i;
    EXPECT_NE(std::find(dialog.controlTexts.begin(), dialog.controlTexts.end(), "Velquin's Tintara, Version 0.9a"),
              dialog.controlTexts.end());
  }
  // A plain '?' without Alt is no accelerator.
  ASSERT_TRUE(platform::user::TypeChar(main, '?', false));
  s.driver.Pump(platform::LoadAccelerators(platform::GetModuleHandle(nullptr), platform::MAKEINTRESOURCE(109)));
  EXPECT_EQ(s.driver.ShownDialogs().size(), 3u);
}

TEST(TintaraMainWindow, ExitEndsTheLoopWithCodeZeroAndReleasesEverything) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  platform::HWND main = s.app().mainWindow;
  ASSERT_TRUE(s.driver.ChooseMenuItem(main, IDM_EXIT));
  EXPECT_EQ(s.RunToExit(), 0);
  EXPECT_EQ(theApp, nullptr);
  EXPECT_FALSE(platform::IsWindow(main));
}

TEST(TintaraMainWindow, CommandsItDoesNotKnowChangeNothing) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Body");
  app.reloadSource = app.reloadModification = false;
  for (int id : {499, 511, 9999}) {
    platform::SendMessage(app.mainWindow, platform::WM_COMMAND, platform::MAKEWPARAM(static_cast<platform::WORD>(id), 0), 0);
  }
  // Blend with a notification code other than a click does nothing either.
  platform::SendMessage(app.mainWindow, platform::WM_COMMAND, platform::MAKEWPARAM(IDC_BLEND, 1),
                        reinterpret_cast<platform::LPARAM>(app.blendButton));
  EXPECT_FALSE(app.reloadSource);
  EXPECT_FALSE(app.reloadModification);
  EXPECT_EQ(app.currentSet, "Body");
  EXPECT_TRUE(s.driver.ShownMessageBoxes().empty());
  EXPECT_TRUE(platform::IsWindow(app.mainWindow));
}

}  // namespace
}  // namespace tintara_test

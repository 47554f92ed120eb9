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
  // The asserts on the pointer and on the item count stop the test before the indexing below could
  // go out of range.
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
  // 8 * 96 / 72 is 10.67, rounded to 11. The minus sign tells Windows that this is the character
  // height, not the height of the whole cell.
  EXPECT_EQ(font->height, -11) << "8 points at 96 pixels per inch";
}

// The table is matched to the child windows by position, so adding, removing or moving a control's
// creation means changing the table at the same place and also the row numbers used for the fields
// further down.
TEST(TintaraMainWindow, ControlsSitWhereTheWorkflowExpectsThem) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  platform::HWND main = s.app().mainWindow;
  using namespace platform;
  constexpr DWORD TREE = TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT;
  constexpr DWORD PICTURE = SS_BITMAP | SS_REALSIZECONTROL | SS_NOTIFY | SS_SUNKEN;
  // In creation order. A bitmap control without SS_REALSIZECONTROL takes the bitmap's size and a
  // combo box's height given at creation is its dropped-down list's: those sizes are not compared.
  struct Row {
    std::string className, text;
    DWORD style, exStyle;
    int x, y, width, height, id;
  } rows[] = {
      {"STATIC", "Set:", SS_LEFT, 0, 10, 13, 40, 30, 0},
      {"ComboBox", "", CBS_DROPDOWNLIST, 0, 50, 10, 180, 0, IDC_SETS_LIST},
      {"STATIC", "Type:", SS_LEFT, 0, 10, 43, 40, 30, 0},
      {"ComboBox", "", CBS_DROPDOWNLIST | WS_DISABLED, 0, 50, 40, 180, 0, IDC_CHANNEL_LIST},
      {"SysListView32", "", LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_DISABLED, WS_EX_CLIENTEDGE, 10, 70,
       220, 240, IDC_SUBSET_LIST},
      {"BUTTON", "Use Currently installed textures", BS_AUTOCHECKBOX, 0, 15, 555, 220, 30, IDC_USE_INSTALLED},
      {"STATIC", "4. Choose Source Texture", SS_LEFT, 0, 10, 315, 220, 30, 0},
      {"SysTreeView32", "", TREE | WS_DISABLED, WS_EX_CLIENTEDGE, 10, 330, 220, 230, IDC_SOURCE_TREE},
      {"STATIC", "5. Choose Texture Mod to Apply", SS_LEFT, 0, 250, 10, 200, 30, 0},
      {"SysTreeView32", "", TREE, WS_EX_CLIENTEDGE, 250, 30, 300, 550, IDC_LIBRARY_TREE},
      {"STATIC", "Source Preview", SS_LEFT, 0, 570, 10, 200, 30, 0},
      {"STATIC", "Source Preview", SS_BITMAP | SS_NOTIFY | SS_SUNKEN, 0, 570, 25, 0, 0, IDC_SOURCE_PREVIEW},
      {"STATIC", "Modification Preview", SS_LEFT, 0, 570, 160, 200, 30, 0},
      {"STATIC", "bm", PICTURE, 0, 570, 175, 128, 128, IDC_MODIFICATION_PREVIEW},
      {"STATIC", "Destination Preview", SS_LEFT, 0, 570, 310, 200, 30, 0},
      {"STATIC", "bm", PICTURE, 0, 570, 325, 128, 128, IDC_DESTINATION_PREVIEW},
      {"BUTTON", "Preview", BS_PUSHBUTTON, 0, 570, 460, 128, 25, IDC_PREVIEW},
      {"BUTTON", "Blend Images", BS_PUSHBUTTON, 0, 570, 510, 128, 50, IDC_BLEND},
      {"STATIC", "  Ready", SS_SUNKEN, 0, 0, 595, 714, 17, 0},
  };
  // The children must come back in creation order for the row numbers to mean anything.
  std::vector<HWND> children = s.driver.Children(main);
  // An assert, because the loop uses the same index for both lists and would run past the table if
  // a control were added.
  ASSERT_EQ(children.size(), std::size(rows));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Row& row = rows[i];
    const model::WindowRecord* control = model::Find(children[i]);
    ASSERT_NE(control, nullptr) << i;
    EXPECT_EQ(control->className, row.className) << i;
    // An empty text in the table means that the text is not compared, as for the combo boxes, the
    // list and the trees.
    if (!row.text.empty()) {
      EXPECT_EQ(control->text, row.text) << i;
    }
    // The style must match exactly, so an extra bit fails as well as a missing one. It also fixes
    // the starting state: the type box, the sub-set list and the source tree are disabled, while
    // the library tree is enabled.
    EXPECT_EQ(control->style, WS_CHILD | WS_VISIBLE | row.style) << i << " " << row.text;
    EXPECT_EQ(control->exStyle, row.exStyle) << i;
    EXPECT_EQ(control->id, row.id) << i;
    EXPECT_EQ(control->rect.left, row.x) << i;
    EXPECT_EQ(control->rect.top, row.y) << i;
    // A width or height of 0 marks a size that is not compared. A combo box still has its width of
    // 180 checked while its height is skipped.
    if (row.width) {
      EXPECT_EQ(control->rect.right - control->rect.left, row.width) << i;
    }
    if (row.height) {
      EXPECT_EQ(control->rect.bottom - control->rect.top, row.height) << i;
    }
    EXPECT_EQ(control->font, s.app().font) << i;
  }
  // These members run parallel to fieldRows: entry i here must be the window created at row
  // fieldRows[i]. For example channelList is entry 1, and fieldRows[1] is 3, the second combo box.
  HWND TextureApp::*fields[] = {&TextureApp::setsList,           &TextureApp::channelList,
                                &TextureApp::subSetList,         &TextureApp::useInstalledCheck,
                                &TextureApp::sourceTree,         &TextureApp::libraryTree,
                                &TextureApp::sourcePreview,      &TextureApp::modificationPreview,
                                &TextureApp::destinationPreview, &TextureApp::previewButton,
                                &TextureApp::blendButton,        &TextureApp::statusLine};
  // The rows left out, 0, 2, 6, 8, 10, 12 and 14, are plain labels.
  const std::size_t fieldRows[] = {1, 3, 4, 5, 7, 9, 11, 13, 15, 16, 17, 18};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    EXPECT_EQ(s.app().*fields[i], children[fieldRows[i]]) << fieldRows[i];
  }
  const model::WindowRecord* list = model::Find(s.app().subSetList);
  EXPECT_EQ(list->list.extendedStyle, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  ASSERT_EQ(list->list.columns.size(), 1u);
  EXPECT_EQ(list->list.columns[0].heading, "3. Choose What to Change");
  EXPECT_EQ(list->list.columns[0].width, 216);
}

TEST(TintaraMainWindow, AboutBoxOpensFromTheMenuAndBothAccelerators) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  platform::HWND main = s.app().mainWindow;
  // The answers are queued before any box opens, one for each of the three openings, in order. The
  // results checked below follow that order.
  s.driver.ScriptDialogActions({{DialogAction::Kind::Button, platform::IDOK},
                                {DialogAction::Kind::Escape, 0},
                                {DialogAction::Kind::CloseBox, 0}});
  ASSERT_TRUE(s.driver.ChooseMenuItem(main, IDM_ABOUT));
  // The menu command is handled here without an accelerator table, so the first box has already
  // used up the OK answer before the keys are pressed.
  s.driver.Pump();
  ASSERT_TRUE(s.driver.PressAccelerator(main, '?'));
  ASSERT_TRUE(s.driver.PressAccelerator(main, '/'));
  // Key presses become commands only while messages are pumped with the accelerator table, so this
  // call loads the table and passes it in.
  s.driver.Pump(platform::LoadAccelerators(platform::GetModuleHandle(nullptr), platform::MAKEINTRESOURCE(109)));
  ASSERT_EQ(s.driver.ShownDialogs().size(), 3u);
  // Escape and the close box both end the dialog with IDCANCEL; only the button gives IDOK.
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
  // The same table is used as for the two accepted keys, so a count that stays at three is due to
  // the missing Alt key and not to a missing table.
  s.driver.Pump(platform::LoadAccelerators(platform::GetModuleHandle(nullptr), platform::MAKEINTRESOURCE(109)));
  EXPECT_EQ(s.driver.ShownDialogs().size(), 3u);
}

TEST(TintaraMainWindow, ExitEndsTheLoopWithCodeZeroAndReleasesEverything) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  // The handle is copied now because the application object is gone once the loop has ended, yet
  // the window must still be tested afterwards.
  platform::HWND main = s.app().mainWindow;
  ASSERT_TRUE(s.driver.ChooseMenuItem(main, IDM_EXIT));
  EXPECT_EQ(s.RunToExit(), 0);
  // The global pointer must be cleared as well as the window destroyed, so nothing can reach the
  // application after exit.
  EXPECT_EQ(theApp, nullptr);
  EXPECT_FALSE(platform::IsWindow(main));
}

TEST(TintaraMainWindow, CommandsItDoesNotKnowChangeNothing) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Body");
  // Both flags are cleared after the set is picked, so a true value at the end can only come from
  // the commands sent below.
  app.reloadSource = app.reloadModification = false;
  for (int id : {499, 511, 9999}) {
    // SendMessage returns after the window procedure has handled the message, so the state can be
    // checked without pumping.
    platform::SendMessage(app.mainWindow, platform::WM_COMMAND, platform::MAKEWPARAM(static_cast<platform::WORD>(id), 0), 0);
  }
  // Blend with a notification code other than a click does nothing either.
  platform::SendMessage(app.mainWindow, platform::WM_COMMAND, platform::MAKEWPARAM(IDC_BLEND, 1),
                        reinterpret_cast<platform::LPARAM>(app.blendButton));
  // The notification code just sent is 1, while a button click is 0 (BN_CLICKED), so the control's
  // id alone must not start a blend.
  EXPECT_FALSE(app.reloadSource);
  EXPECT_FALSE(app.reloadModification);
  EXPECT_EQ(app.currentSet, "Body");
  EXPECT_TRUE(s.driver.ShownMessageBoxes().empty());
  EXPECT_TRUE(platform::IsWindow(app.mainWindow));
}

}  // namespace
}  // namespace tintara_test

// Fonts sized from the screen, bitmaps, cursors, resources and system metrics.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window/backend.h"
#include "platform/window/headless_driver.h"
#include "platform/window/model.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsImpossibleResults) {
  struct Case {
    int a, b, c, result;
  };
  // 8 x 96 / 72 is 10.67 and gives 11, while 1 x 3 / 2 is 1.5 and gives 2, or -2 when negative. A
  // zero divisor gives -1, and so does 2^30 x 8, whose result does not fit an int. The value -1
  // can also be a real quotient, so callers cannot rely on it alone.
  const Case cases[] = {
      {8, 96, 72, 11},   {8, 120, 72, 13},  {8, 144, 72, 16}, {-8, 96, 72, -11},
      {1, 3, 2, 2},      {-1, 3, 2, -2},    {5, 1, -2, -3},   {7, 7, 0, -1},
      {1 << 30, 8, 1, -1},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(MulDiv(each.a, each.b, each.c), each.result)
        << each.a << " x " << each.b << " / " << each.c;
  }
}

// The headless backend with a chosen screen density, so that font sizes can be checked without a
// real screen.
class DotsPerInch : public HeadlessBackend {
 public:
  explicit DotsPerInch(int dpi) : dpi(dpi) {}
  int PixelsPerInch() const override { return dpi; }

 private:
  int dpi;
};

TEST(CreateFont, TheEightPointHeightFollowsTheScreensPixelsPerInch) {
  for (auto [dpi, height] : {std::pair{96, -11}, std::pair{120, -13}, std::pair{144, -16}}) {
    HeadlessDriver driver;
    // A fresh driver and backend for each density keep one case from affecting the next.
    InstallBackend(std::make_unique<DotsPerInch>(dpi));
    HDC screen = GetDC(nullptr);
    // Read before the context is released, because afterwards the same handle answers 0.
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The negative height asks for a character height, not a line height. At 96 dpi 8 points
    // become 8 x 96 / 72, rounded to 11 and passed as -11.
    HFONT font = CreateFont(-MulDiv(8, pixelsPerInch, 72), 0, 0, 0, FW_DONTCARE, 0, 0, 0,
                            ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
    const model::FontRecord* record = model::FindFont(font);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->height, height) << dpi << " dpi";
    EXPECT_EQ(record->face, "Tahoma");
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 0) << "a released context answers nothing";
  }
}

TEST(Bitmaps, KeepTheirPixelsUntilDeletedAndBadSizesAreRefused) {
  HeadlessDriver driver;
  // Two pixels in one row, four bytes each in the order red, green, blue, alpha.
  std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128};
  HBITMAP bitmap = CreateBitmapFromRgba(nullptr, 2, 1, pixels.data());
  const model::BitmapRecord* record = model::FindBitmap(bitmap);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->width, 2);
  EXPECT_EQ(record->height, 1);
  EXPECT_EQ(record->rgba, pixels);
  EXPECT_TRUE(DeleteObject(bitmap));
  // The record goes with the bitmap, so the pointer fetched above must not be used from here on.
  EXPECT_EQ(model::FindBitmap(bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(bitmap)) << "deleted once only";
  EXPECT_EQ(CreateBitmapFromRgba(nullptr, 0, 1, pixels.data()), nullptr);
  EXPECT_EQ(CreateBitmapFromRgba(nullptr, 1, -1, pixels.data()), nullptr);
  // This asks for 2^40 pixels from a buffer of two, so the size has to be refused before any pixel
  // is read.
  EXPECT_EQ(CreateBitmapFromRgba(nullptr, 1 << 20, 1 << 20, pixels.data()), nullptr);
  EXPECT_EQ(CreateBitmapFromRgba(nullptr, 1, 1, nullptr), nullptr);
}

TEST(Cursors, SettingOneReturnsThePreviousOne) {
  HeadlessDriver driver;
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  // Handles can be compared to tell which system cursor is showing, since loading one again gives
  // the same handle.
  EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), wait) << "one handle per system cursor";
  EXPECT_EQ(model::CursorNumber(wait), IDC_WAIT_NUMBER);

  // SetCursor returns the cursor it replaces, so a caller can show the wait cursor and later put
  // the old one back.
  EXPECT_EQ(SetCursor(wait), arrow) << "the arrow shows at start";
  EXPECT_EQ(driver.Cursor(), wait);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(5)), nullptr);
}

TEST(Resources, StringsAndIconsLoadByNumber) {
  HeadlessDriver driver;
  resources::AddString(9103, "Velquin's Tintara");
  char title[8];
  // The buffer holds 8 bytes and one is needed for the terminator, so the text is cut to 7
  // characters, and 7 is what is returned.
  EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 9103, title, sizeof title), 7);
  EXPECT_STREQ(title, "Velquin");
  EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 9104, title, sizeof title), 0);
  // A missing string also empties the buffer, so the earlier "Velquin" does not linger.
  EXPECT_STREQ(title, "");

  resources::AddIcon(9107, IconImage{});
  HICON icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(9107));
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(model::IconNumber(icon), 9107);
  EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(128)), nullptr)
      << "an icon the program does not carry";
  EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
}

TEST(Menus, AMenuBarFromATemplatePostsItsCommands) {
  HeadlessDriver driver;
  // Entries that open a submenu have the command id 0, and the commands sit in the nested lists:
  // 105 under File and 104 under Help.
  resources::AddMenu(9109, {{"&File", 0, {{"E&xit", 105, {}}}}, {"&Help", 0, {{"&About ...", 104, {}}}}});
  HMENU menu = LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(9109));
  ASSERT_NE(menu, nullptr);
  HWND main = CreateWindowEx(0, "STATIC", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 730, 670,
                             nullptr, menu, nullptr, nullptr);
  EXPECT_EQ(GetMenu(main), menu);
  EXPECT_EQ(model::FindMenu(menu)->items.at(1).items.at(0).text, "&About ...");
  RECT client = driver.ClientRect(main);
  // The client height is what remains of 670 after the top and bottom frame, the caption and one
  // row of menu bar.
  EXPECT_EQ(client.bottom, 670 - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION) -
                               GetSystemMetrics(SM_CYMENU));

  // Choosing an item posts the command instead of sending it, so it waits in the queue until
  // PeekMessage takes it out below.
  EXPECT_TRUE(driver.ChooseMenuItem(main, 104));
  EXPECT_FALSE(driver.ChooseMenuItem(main, 106)) << "no such item";
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_COMMAND);
  EXPECT_EQ(message.wParam, 104u);
  DestroyWindow(main);
  // The window owned the menu given to it, so the handle is dead now. The class below names the
  // template by number and gets a menu loaded anew.
  EXPECT_EQ(model::FindMenu(menu), nullptr) << "the menu goes with its window";

  WNDCLASSEX withMenu;
  withMenu.lpfnWndProc = DefWindowProc;
  withMenu.lpszMenuName = MAKEINTRESOURCE(9109);
  withMenu.lpszClassName = "WithClassMenu";
  RegisterClassEx(&withMenu);
  HWND classMenuWindow = CreateWindowEx(0, "WithClassMenu", "", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                        100, nullptr, nullptr, nullptr, nullptr);
  const model::MenuRecord* classMenu = model::FindMenu(GetMenu(classMenuWindow));
  ASSERT_NE(classMenu, nullptr) << "no menu given: the class menu applies";
  EXPECT_EQ(classMenu->items.at(0).items.at(0).commandId, 105);
}

}  // namespace

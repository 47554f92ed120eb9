// Static texts and bitmaps, push buttons and check boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window/controls.h"
#include "platform/window/headless_driver.h"
#include "platform/window/model.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateChild;
using window_tests::CreateRecordingWindow;
using window_tests::Log;
using window_tests::Messages;

namespace {

HBITMAP SolidBitmap(int width, int height) {
  // Four bytes per pixel, so a 126 by 126 bitmap needs 63504 bytes. The content is uniform because
  // the tests look at sizes and handles alone.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 0x80);
  return CreateBitmapFromRgba(nullptr, width, height, pixels.data());
}

// Collects the notification codes of one control in arrival order, so comparing with a list checks
// their order and number at once.
std::vector<int> CommandCodes(int id) {
  std::vector<int> codes;
  for (const auto& command : Messages(WM_COMMAND)) {
    if (LOWORD(command.wParam) == id) codes.push_back(HIWORD(command.wParam));
  }
  return codes;
}

TEST(StaticBitmap, ANotifyingBitmapReportsADoubleClickAsCodeOne) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND notifying = CreateChild(main, "STATIC", "bm",
                               SS_BITMAP | SS_REALSIZECONTROL | SS_NOTIFY | SS_SUNKEN, 570, 175,
                               128, 128, 509);
  HWND silent = CreateChild(main, "STATIC", "IMage Preview", SS_BITMAP, 0, 0, 768, 768, 0);

  ASSERT_TRUE(driver.DoubleClickBitmap(notifying));
  // A double click starts with an ordinary click, so the parent is told STN_CLICKED before
  // STN_DBLCLK.
  EXPECT_EQ(CommandCodes(509), (std::vector<int>{STN_CLICKED, STN_DBLCLK}));
  EXPECT_EQ(Messages(WM_COMMAND).back().lParam, reinterpret_cast<LPARAM>(notifying));
  Log().clear();
  // The driver reports that the click was made, not that anyone was told of it, so it succeeds for
  // the silent bitmap too.
  EXPECT_TRUE(driver.DoubleClickBitmap(silent));
  EXPECT_TRUE(Messages(WM_COMMAND).empty()) << "without SS_NOTIFY nothing is told";
}

TEST(StaticBitmap, SettingAnImageReturnsThePreviousOneAndSizesTheControlUnlessRealSize) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  // Without SS_REALSIZECONTROL this control takes the size of its image; the one below has the
  // style and keeps its own 128 by 128.
  HWND fitted = CreateChild(main, "STATIC", "Source Preview", SS_BITMAP | SS_NOTIFY | SS_SUNKEN,
                            570, 25, 128, 128, 508);
  HWND fixed = CreateChild(main, "STATIC", "bm", SS_BITMAP | SS_REALSIZECONTROL, 570, 175, 128,
                           128, 509);
  HBITMAP first = SolidBitmap(126, 126);
  HBITMAP second = SolidBitmap(768, 768);

  // There was no image before, so null comes back. The next call returns first, which lets the
  // caller keep track of the bitmap it replaced.
  EXPECT_EQ(statics::SetImage(fitted, first), nullptr);
  EXPECT_EQ(statics::SetImage(fitted, second), first);
  EXPECT_EQ(driver.Image(fitted), second);
  RECT fittedRect = driver.Rect(fitted);
  // The control grows from its top left corner: left stays at 570 while the width goes from 128 to
  // 768.
  EXPECT_EQ(fittedRect.left, 570);
  EXPECT_EQ(fittedRect.right - fittedRect.left, 768);

  statics::SetImage(fixed, first);
  RECT fixedRect = driver.Rect(fixed);
  // The image is 126 wide, so a control that followed it would have shrunk by two.
  EXPECT_EQ(fixedRect.right - fixedRect.left, 128);
  EXPECT_EQ(fixedRect.bottom - fixedRect.top, 128);
  // Changing an image sends the parent no message, not even for the control created with
  // SS_NOTIFY.
  EXPECT_TRUE(Log().empty());
}

TEST(Buttons, AClickSendsClickedAndAnAutomaticCheckBoxTogglesFirst) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND push = CreateChild(main, "BUTTON", "Preview", BS_PUSHBUTTON, 570, 460, 128, 25, 507);
  HWND check = CreateChild(main, "BUTTON", "Use Currently installed textures", BS_AUTOCHECKBOX,
                           15, 555, 220, 30, 503);

  // Starts the box checked, so the first click below has to clear it and the second to set it
  // again.
  button::SetCheck(check, BST_CHECKED);
  EXPECT_EQ(button::GetCheck(check), BST_CHECKED);
  EXPECT_TRUE(Log().empty()) << "setting a check notifies nobody";

  ASSERT_TRUE(driver.ClickButton(push));
  EXPECT_EQ(CommandCodes(507), (std::vector<int>{BN_CLICKED}));

  // The parent reads the new state when it is told.
  ASSERT_TRUE(driver.ClickButton(check));
  EXPECT_EQ(button::GetCheck(check), BST_UNCHECKED);
  // An automatic check box changes its own state, and the parent gets the same BN_CLICKED as from
  // a push button.
  EXPECT_EQ(CommandCodes(503), (std::vector<int>{BN_CLICKED}));
  ASSERT_TRUE(driver.ClickButton(check));
  EXPECT_EQ(button::GetCheck(check), BST_CHECKED);

  EXPECT_EQ(button::GetCheck(push), BST_UNCHECKED) << "a push button never toggles";
  // A disabled button refuses the click, so the count of commands stays at the one from before.
  EnableWindow(push, 0);
  EXPECT_FALSE(driver.ClickButton(push));
  EXPECT_EQ(CommandCodes(507).size(), 1u);
}

TEST(Controls, FindChildByIdAndTextReadWhatTheUserSees) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  // Both texts have id 0, so an id can't tell them apart and the label is looked up by its text.
  HWND label = CreateChild(main, "STATIC", "Set:", SS_LEFT, 10, 13, 40, 30, 0);
  HWND heading = CreateChild(main, "STATIC", "Centred", SS_CENTER, 80, 80, 200, 30, 0);
  HWND blend = CreateChild(main, "BUTTON", "Blend Images", BS_PUSHBUTTON, 570, 510, 128, 50, 506);
  EXPECT_EQ(driver.FindChildById(main, 506), blend);
  EXPECT_EQ(driver.FindChildByText(main, "Set:"), label);
  EXPECT_EQ(driver.FindChildById(main, 999), nullptr);
  EXPECT_EQ(driver.ClassName(heading), "STATIC");
  // The mask strips the window style bits, such as WS_CHILD and WS_VISIBLE, that CreateChild adds
  // to the static type.
  EXPECT_EQ(GetWindowLongPtr(heading, GWL_STYLE) & SS_TYPEMASK, static_cast<LONG_PTR>(SS_CENTER));
  // Children are listed in the order they were created.
  EXPECT_EQ(driver.Children(main), (std::vector<HWND>{label, heading, blend}));
  // A negative height asks for a character height of 11 and not a cell height.
  HFONT font = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  SetFont(label, font);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(label, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(model::FindFont(font)->face, "Tahoma");
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(heading, WM_GETFONT, 0, 0)), nullptr)
      << "a control given no font keeps the system's";
}

}  // namespace

// The user resizing a window, and the pointer, the wheel and keys over one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/gl_surface.h"
#include "platform/window/headless_driver.h"
#include "platform/window/window.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateRecordingWindow;
using window_tests::Log;
using window_tests::Messages;

namespace {

TEST(ResizeTopLevelWindow, GrowsTheFrameAroundTheNewClientAreaAndSendsSizeOnce) {
  HeadlessDriver driver;
  HWND window = CreateRecordingWindow();
  const RECT before = driver.Rect(window);
  const RECT client = driver.ClientRect(window);
  ASSERT_TRUE(driver.ResizeWindow(window, client.right + 50, client.bottom - 20));
  const RECT after = driver.Rect(window);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left + 50);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top - 20);
  const std::vector<window_tests::Received> sized = Messages(WM_SIZE);
  ASSERT_EQ(sized.size(), 1u);
  EXPECT_EQ(sized[0].wParam, SIZE_RESTORED);
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sized[0].lParam)), client.right + 50);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(sized[0].lParam)), client.bottom - 20);
  // The size it has already: nothing happens.
  EXPECT_FALSE(driver.ResizeWindow(window, client.right + 50, client.bottom - 20));
  EXPECT_EQ(Messages(WM_SIZE).size(), 1u);
  // A window without a sizing frame cannot be resized by the user.
  HWND fixed = CreateRecordingWindow("Fixed", WS_CAPTION | WS_SYSMENU);
  EXPECT_FALSE(driver.ResizeWindow(fixed, 300, 300));
  EXPECT_TRUE(Messages(WM_SIZE).empty());
}

TEST(Pointer, DragsSendButtonMovesAndReleaseWithTheHeldState) {
  HeadlessDriver driver;
  HWND window = CreateRecordingWindow();
  ASSERT_TRUE(driver.DragPointer(window, WM_MBUTTONDOWN, POINT{10, 20}, POINT{-30, 60}, 2, MK_SHIFT));
  std::vector<UINT> order;
  for (const auto& received : Log()) order.push_back(received.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_MBUTTONDOWN, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MBUTTONUP}));
  const auto moves = Messages(WM_MOUSEMOVE);
  EXPECT_EQ(moves[0].wParam, MK_MBUTTON | MK_SHIFT);
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -10);
  EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 40);
  EXPECT_EQ(GET_X_LPARAM(moves[1].lParam), -30);  // left of the window: negative
  EXPECT_EQ(Messages(WM_MBUTTONUP)[0].wParam, MK_SHIFT);
}

TEST(Pointer, WheelCarriesSignedNotchesAndKeysArePosted) {
  HeadlessDriver driver;
  HWND window = CreateRecordingWindow();
  ASSERT_TRUE(driver.TurnWheel(window, -3));
  ASSERT_EQ(Messages(WM_MOUSEWHEEL).size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Messages(WM_MOUSEWHEEL)[0].wParam), -3 * WHEEL_DELTA);
  ASSERT_TRUE(driver.PressKey(window, '3'));
  EXPECT_TRUE(Messages(WM_KEYDOWN).empty());
  driver.Pump();
  ASSERT_EQ(Messages(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Messages(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('3'));
  // Hidden windows take no pointer.
  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(driver.TurnWheel(window, 1));
}

TEST(GLSurface, HeadlessWindowsHaveNone) {
  HeadlessDriver driver;
  HWND window = CreateRecordingWindow();
  EXPECT_FALSE(MakeGLCurrent(window));
  EXPECT_FALSE(MakeGLCurrent(nullptr));
}

}  // namespace

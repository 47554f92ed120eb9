// Creation, destruction order, default processing and per-window state.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/window/headless_driver.h"
#include "platform/window/window.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateChild;
using window_tests::CreateRecordingWindow;
using window_tests::Log;
using window_tests::Messages;

namespace {

// The three-level tree main, panel, inner is what makes the order visible: with one child level, a
// walk that handled direct children and forgot grandchildren would look the same.
TEST(DestroyWindow, SendsDestroyToParentsBeforeChildrenAndNcDestroyChildrenFirst) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  // Children of the recording class, so their messages are logged too.
  HWND panel = CreateWindowEx(0, "RecordingWindow", "panel", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                              main, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  HWND inner = CreateWindowEx(0, "RecordingWindow", "inner", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                              panel, reinterpret_cast<HMENU>(8), nullptr, nullptr);
  HWND button = CreateChild(main, "BUTTON", "ok", BS_PUSHBUTTON, 0, 0, 10, 10, 9);
  Log().clear();

  ASSERT_TRUE(DestroyWindow(main));

  // Window and message pairs in order of arrival. Other logged messages are left out so that the
  // comparison depends on the destruction order alone.
  std::vector<std::pair<HWND, UINT>> order;
  for (const auto& received : Log()) {
    if (received.message == WM_DESTROY || received.message == WM_NCDESTROY) {
      order.emplace_back(received.window, received.message);
    }
  }
  // WM_DESTROY runs down the tree and WM_NCDESTROY comes back up. The button is absent because its
  // class is BUTTON, whose procedure does not write to the log; the IsWindow loop below shows that
  // it went as well.
  std::vector<std::pair<HWND, UINT>> expected = {
      {main, WM_DESTROY}, {panel, WM_DESTROY}, {inner, WM_DESTROY},
      {inner, WM_NCDESTROY}, {panel, WM_NCDESTROY}, {main, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND gone : {main, panel, inner, button}) EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(DestroyWindow(main)) << "a handle that is gone stays gone";
}

TEST(DestroyWindow, DestroysOwnedWindowsFirstButNotUnrelatedOnes) {
  HeadlessDriver driver;
  HWND owner = CreateRecordingWindow("owner");
  // Without WS_CHILD, the parent argument names an owner, so this popup is a top-level window that
  // still depends on the first one.
  HWND owned = CreateWindowEx(0, "RecordingWindow", "owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                              owner, nullptr, nullptr, nullptr);
  HWND unrelated = CreateWindowEx(0, "RecordingWindow", "free", WS_OVERLAPPED, 0, 0, 50, 50,
                                  nullptr, nullptr, nullptr, nullptr);
  Log().clear();

  DestroyWindow(owner);

  auto destroys = Messages(WM_DESTROY);
  // Two entries rule out a WM_DESTROY for the unrelated window. The owned window comes before its
  // owner, the reverse of the parent-first order for children.
  ASSERT_EQ(destroys.size(), 2u);
  EXPECT_EQ(destroys[0].window, owned);
  EXPECT_EQ(destroys[1].window, owner);
  EXPECT_TRUE(IsWindow(unrelated));
  // The handle is dead by now, so the query gives null and not the former owner.
  EXPECT_EQ(GetParent(owned), nullptr);
}

TEST(DefaultProcessing, CloseDestroysAndPostedMessagesOfTheDeadAreDropped) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND other = CreateRecordingWindow("other");
  // Both messages are queued before the close. The one for the surviving window is the control: it
  // proves that Pump delivers and that the queue was not simply emptied.
  PostMessage(main, WM_USER + 1, 0, 0);
  PostMessage(other, WM_USER + 2, 0, 0);

  ASSERT_TRUE(driver.CloseWindow(main));
  EXPECT_FALSE(IsWindow(main));
  // From here the log holds just what Pump delivers.
  Log().clear();
  driver.Pump();

  auto user = Messages(WM_USER + 2);
  EXPECT_EQ(user.size(), 1u);
  EXPECT_TRUE(Messages(WM_USER + 1).empty());
}

// Answering WM_CREATE with -1 makes CreateWindowEx give up and return null. Other messages take
// the default path, so creation is refused at this one point.
LRESULT RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return -1;
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(CreateWindowEx, FailsForUnknownClassesMissingParentsAndRefusedCreation) {
  HeadlessDriver driver;
  WNDCLASSEX refusing;
  refusing.lpfnWndProc = RefuseCreation;
  refusing.lpszClassName = "Refusing";
  RegisterClassEx(&refusing);

  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                           nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                           nullptr),
            nullptr)
      << "a child needs a parent";
  EXPECT_EQ(CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, reinterpret_cast<HWND>(4711),
                           nullptr, nullptr, nullptr),
            nullptr)
      << "an owner that does not exist";
  EXPECT_EQ(CreateWindowEx(0, "Refusing", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  // None of the four failed calls may leave a window behind, not even the refused one, whose
  // procedure had already run. The check has to precede the next creation, which succeeds and adds
  // a top-level window.
  EXPECT_TRUE(driver.TopLevelWindows().empty());
  EXPECT_NE(CreateWindowEx(0, "static", "any case", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           nullptr, nullptr),
            nullptr)
      << "class names ignore letter case";
}

TEST(RegisterClassEx, KeepsTheFirstRegistrationOfAName) {
  HeadlessDriver driver;
  WNDCLASSEX first;
  first.lpfnWndProc = DefWindowProc;
  first.lpszClassName = "OnceOnly";
  // The copy differs in its procedure and in the letter case of its name, so it counts as a second
  // registration of the same name and gets 0.
  WNDCLASSEX second = first;
  second.lpfnWndProc = RefuseCreation;
  second.lpszClassName = "ONCEONLY";
  EXPECT_NE(RegisterClassEx(&first), 0);
  EXPECT_EQ(RegisterClassEx(&second), 0);
  // Success here proves that the first procedure is still in force: RefuseCreation would have
  // answered WM_CREATE with -1 and the result would be null.
  EXPECT_NE(CreateWindowEx(0, "OnceOnly", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  // Names of built-in classes are taken from the start, again whatever the letter case.
  WNDCLASSEX builtIn = first;
  builtIn.lpszClassName = "Button";
  EXPECT_EQ(RegisterClassEx(&builtIn), 0);
}

TEST(WindowState, TextVisibilityEnabledStateAndUserData) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow("Title");
  HWND label = CreateChild(main, "STATIC", "before", SS_LEFT, 1, 2, 30, 20, 0);

  EXPECT_EQ(driver.Text(main), "Title");
  SetWindowText(label, "after");
  // Room for three characters and the terminator: "after" is cut to "aft" and the call returns 3,
  // the terminator not counted. The stored text keeps its length of 5.
  char small[4];
  EXPECT_EQ(GetWindowText(label, small, sizeof small), 3);
  EXPECT_STREQ(small, "aft");
  EXPECT_EQ(GetWindowTextLength(label), 5);

  // ShowWindow returns the earlier visibility, not success: true when hiding the visible window,
  // false when showing the hidden one.
  EXPECT_TRUE(ShowWindow(main, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(label)) << "a child of a hidden window is not visible";
  // The label keeps its own WS_VISIBLE bit while its parent is hidden, which is why showing the
  // parent is enough to bring it back.
  EXPECT_TRUE(GetWindowLongPtr(label, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(ShowWindow(main, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(label));

  // EnableWindow reports whether the window was disabled before the call, hence false on disabling
  // the enabled label and true on enabling it again.
  EXPECT_FALSE(EnableWindow(label, 0));
  EXPECT_FALSE(driver.Enabled(label));
  EXPECT_TRUE(EnableWindow(label, 1));

  int record = 5;
  // The previous value is returned, which is 0 for a window whose user data was not set yet.
  EXPECT_EQ(SetWindowLongPtr(main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&record)), 0);
  EXPECT_EQ(GetWindowLongPtr(main, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&record));
  EXPECT_EQ(GetDlgCtrlID(label), 0);
  EXPECT_EQ(GetParent(label), main);
}

TEST(WindowGeometry, OuterSizesFollowTheFrameMetrics) {
  HeadlessDriver driver;
  int frameX = GetSystemMetrics(SM_CXDLGFRAME);
  int frameY = GetSystemMetrics(SM_CYDLGFRAME);
  int caption = GetSystemMetrics(SM_CYSMCAPTION);
  // A dialog-frame tool window sized to hold a 768 x 768 client area.
  HWND popup = CreateWindowEx(WS_EX_PALETTEWINDOW, "STATIC", "Preview", WS_DLGFRAME | WS_SYSMENU,
                              CW_USEDEFAULT, 0, 2 * frameX + 768, 2 * frameY + caption + 768,
                              nullptr, nullptr, nullptr, nullptr);
  // Taking two frames off the width, and two frames and the small caption off the height, leaves
  // 768 each way. The tool window style, part of WS_EX_PALETTEWINDOW, selects the small caption;
  // the topmost style checked below comes from it too.
  RECT client = driver.ClientRect(popup);
  EXPECT_EQ(client.right, 768);
  EXPECT_EQ(client.bottom, 768);
  EXPECT_TRUE(GetWindowLongPtr(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);

  RECT wanted{0, 0, 100, 50};
  AdjustWindowRectEx(&wanted, WS_OVERLAPPEDWINDOW, 0, 0);
  // The rectangle grows on both sides, so its left and top no longer stay at 0 and the differences
  // are compared. This style has the sizing frame and the normal caption.
  EXPECT_EQ(wanted.right - wanted.left, 100 + 2 * GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(wanted.bottom - wanted.top,
            50 + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION));

  HWND main = CreateRecordingWindow();
  HWND child = CreateChild(main, "STATIC", "", 0, 5, 6, 10, 10, 0);
  POINT origin{0, 0};
  // A child's position counts from its parent's client area, so that area's corner on the screen
  // is the base for the offsets 5 and 6.
  ClientToScreen(main, &origin);
  RECT onScreen;
  GetWindowRect(child, &onScreen);
  EXPECT_EQ(onScreen.left, origin.x + 5);
  EXPECT_EQ(onScreen.top, origin.y + 6);
}

}  // namespace

// The queue, the quit message, accelerators and a whole message loop run headless.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/window/headless_driver.h"
#include "platform/window/window.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateRecordingWindow;
using window_tests::Log;
using window_tests::Messages;

namespace {

constexpr WORD kAbout = 104;

// The quit code is held back until the queue is empty: WM_USER + 2 is posted after
// PostQuitMessage(3) and still has to come out before WM_QUIT.
TEST(MessageQueue, PostedMessagesComeInOrderAndTheQuitCodeAfterThem) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  PostMessage(main, WM_USER + 1, 10, 0);
  PostQuitMessage(3);
  PostMessage(main, WM_USER + 2, 20, 0);

  MSG message;
  ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER + 1);
  ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER + 2);
  // GetMessage returns zero for WM_QUIT but still fills in the message, which is how a loop gets
  // at the exit code in wParam.
  EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 3u);
  // A handle that names no window must make the post fail instead of leaving a message that
  // nothing can receive.
  EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(12345), WM_USER, 0, 0));
}

TEST(MessageQueue, LParamCarriesWindowHandlesAndPointersWhole) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  static int target = 0;
  LPARAM pointer = reinterpret_cast<LPARAM>(&target);
  // With all bits of wParam set and a real address in lParam, a cut to a narrower type anywhere on
  // the way would change the value and show below.
  PostMessage(main, WM_USER + 3, ~WPARAM{0}, pointer);
  driver.Pump();
  auto received = Messages(WM_USER + 3);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].lParam, pointer);
  EXPECT_EQ(received[0].wParam, ~WPARAM{0});
}

// One key press and whether the table should turn it into a command; alt also decides which
// character message an untranslated key arrives as.
struct AcceleratorCase {
  const char* name;
  char character;
  bool alt;
  bool commandExpected;
};

TEST(TranslateAccelerator, AltWithTheCharacterSendsTheCommandToTheMessagesWindow) {
  // Without FVIRTKEY an entry matches a character and not a key, so '?' and '/' each need their
  // own entry. Both carry the same id, so the window can't tell them apart.
  const ACCEL table[] = {{FALT, '?', kAbout}, {FALT, '/', kAbout}};
  const AcceleratorCase cases[] = {
      {"Alt+?", '?', true, true},
      {"Alt+/", '/', true, true},
      {"? without Alt", '?', false, false},
      {"Alt+other key", 'x', true, false},
  };
  for (const AcceleratorCase& each : cases) {
    HeadlessDriver driver;
    HWND main = CreateRecordingWindow();
    HACCEL accelerators = CreateAcceleratorTable(table, 2);
    // The case without Alt posts a plain WM_CHAR, which has the right character but must not match
    // an FALT entry.
    ASSERT_TRUE(each.alt ? driver.PressAccelerator(main, each.character)
                         : PostMessage(main, WM_CHAR, static_cast<WPARAM>(each.character), 0));
    // The key is still waiting in the queue here, so after clearing, the log holds just what the
    // pump delivers.
    Log().clear();
    driver.Pump(accelerators);
    auto commands = Messages(WM_COMMAND);
    if (each.commandExpected) {
      ASSERT_EQ(commands.size(), 1u) << each.name;
      EXPECT_EQ(LOWORD(commands[0].wParam), kAbout) << each.name;
      // The high word of a WM_COMMAND is 1 from an accelerator and 0 from a menu.
      EXPECT_EQ(HIWORD(commands[0].wParam), 1) << each.name << ": accelerator code";
      EXPECT_TRUE(Messages(WM_SYSCHAR).empty()) << each.name << ": translated, not dispatched";
    } else {
      EXPECT_TRUE(commands.empty()) << each.name;
      // A key that matches no entry must still reach the window once as an ordinary character:
      // WM_SYSCHAR for Alt+x, WM_CHAR for the bare '?'.
      EXPECT_EQ(Messages(each.alt ? WM_SYSCHAR : WM_CHAR).size(), 1u) << each.name;
    }
  }
}

TEST(TranslateAccelerator, VirtualKeyEntriesHonourTheControlKey) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  const ACCEL table[] = {{FVIRTKEY | FCONTROL, 'S', 77}};
  HACCEL accelerators = CreateAcceleratorTable(table, 1);
  // The same message is offered twice and says nothing about Control. The different results come
  // from the key state that HoldKey sets in between.
  MSG keyDown{main, WM_KEYDOWN, 'S', 0, 0, {}};
  EXPECT_EQ(TranslateAccelerator(main, accelerators, &keyDown), 0);
  driver.HoldKey(VK_CONTROL, true);
  EXPECT_EQ(TranslateAccelerator(main, accelerators, &keyDown), 1);
  driver.HoldKey(VK_CONTROL, false);
  // Nothing is pumped in this test, so a command found in the log was sent straight to the window
  // by TranslateAccelerator and not posted.
  auto commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wParam), 77);
}

TEST(LoadAccelerators, ReadsTheRegisteredTable) {
  HeadlessDriver driver;
  resources::AddAccelerators(9109, {{FALT, '?', kAbout}});
  HACCEL loaded = LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(9109));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(9110)), nullptr);
  HWND main = CreateRecordingWindow();
  // Built by hand, with no key pressed through the driver: the Alt state that FALT asks for
  // travels in lParam.
  MSG altQuestion{main, WM_SYSCHAR, '?', KF_ALTDOWN_LPARAM, 0, {}};
  EXPECT_EQ(TranslateAccelerator(main, loaded, &altQuestion), 1);
}

// A program's own loop, run headless: idle steps act as the user, and with none left the open
// window is closed, which ends the loop with the code the window procedure posts.
LRESULT QuitOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  // Command 55 ends the loop without destroying the window, so code 4 together with a living
  // window tells this exit apart from a close, which gives 0.
  if (message == WM_COMMAND && LOWORD(wParam) == 55) PostQuitMessage(4);
  return DefWindowProc(window, message, wParam, lParam);
}

// Returns the code given to PostQuitMessage: when GetMessage returns zero, message holds the
// WM_QUIT, and its wParam is that code.
int RunLoop() {
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return static_cast<int>(message.wParam);
}

HWND CreateQuittingWindow() {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = QuitOnDestroy;
  windowClass.lpszClassName = "QuitOnDestroy";
  // The result is not checked, so the window is still created when the class name is already
  // registered.
  RegisterClassEx(&windowClass);
  return CreateWindowEx(0, "QuitOnDestroy", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                        100, nullptr, nullptr, nullptr, nullptr);
}

TEST(GetMessage, IdleStepsDriveTheLoopAndClosingTheWindowEndsIt) {
  HeadlessDriver driver;
  HWND main = CreateQuittingWindow();
  int stepsRun = 0;
  // Each step runs once. When both are used up the window is closed, WM_DESTROY posts code 0, and
  // RunLoop returns it.
  driver.WhenIdle({[&] { ++stepsRun; }, [&] { ++stepsRun; }});
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_EQ(stepsRun, 2);
  EXPECT_FALSE(IsWindow(main)) << "the headless user closed it when there was nothing left";
}

TEST(GetMessage, AStepCanEndTheLoopWithItsOwnCode) {
  HeadlessDriver driver;
  HWND main = CreateQuittingWindow();
  // The step only posts. The loop then dispatches the command, the procedure posts code 4, and the
  // loop ends before the window gets closed.
  driver.WhenIdle({[&] { PostMessage(main, WM_COMMAND, 55, 0); }});
  EXPECT_EQ(RunLoop(), 4);
  EXPECT_TRUE(IsWindow(main));
}

TEST(GetMessage, EndsWhenNoInputCanComeAtAll) {
  HeadlessDriver driver;
  // A hidden STATIC window has no procedure here that posts a quit message, and there are no idle
  // steps. GetMessage itself has to report the end with code 0, or the loop would wait for ever.
  CreateWindowEx(0, "STATIC", "hidden", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(RunLoop(), 0);
}

int paints = 0;
// The procedure that CountPaints replaced. CountPaints calls it without a check, so it has to be
// set before the next message arrives.
WNDPROC original = nullptr;

// Counts paints and passes everything on. The forwarding matters: WM_PAINT has to reach
// DefWindowProc, which validates the window, or it would stay invalid and be painted again.
LRESULT CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++paints;
  return original(window, message, wParam, lParam);
}

TEST(Paint, UpdateWindowPaintsAtOnceOnlyWhenSomethingIsInvalid) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountPaints)));
  ASSERT_NE(original, nullptr);
  paints = 0;
  UpdateWindow(main);
  EXPECT_EQ(paints, 1) << "shown, so invalid";
  UpdateWindow(main);
  EXPECT_EQ(paints, 1);
  // A null rectangle invalidates the whole client area, so the next UpdateWindow has something to
  // paint again.
  InvalidateRect(main, nullptr, 1);
  UpdateWindow(main);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(driver.Pump(), 0) << "no paint is left queued";
}

TEST(Paint, AnInvalidatedWindowGetsOnePaintPerInvalidation) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  // Drains what creating and showing the window left behind, so that the counts below come from
  // InvalidateRect alone.
  driver.Pump();
  EXPECT_EQ(driver.Pump(), 0) << "nothing is left to paint";
  InvalidateRect(main, nullptr, 1);
  EXPECT_EQ(driver.Pump(), 1);
  EXPECT_EQ(driver.Pump(), 0);
}

}  // namespace

// A small program written the way the two programs are (class menu, accelerators, About box,
// Exit command), run through its own message loop with the headless user driving it.
#include <gtest/gtest.h>

#include "platform/window/headless_driver.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

constexpr int kResources = 9200;  // menu, accelerators and About box share the number
constexpr WORD kAbout = 104;
constexpr WORD kExit = 105;

// Counts the WM_COMMAND messages that reach ProgramProc. The OK and Cancel commands of the About
// box go to AboutProc and are not included.
int commandsSeen = 0;

// Closes the box with the id of the command as its result, which is the value the test reads back
// from ShownDialogs. Escape arrives as IDCANCEL even though the template has no Cancel button.
INT_PTR AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // A nonzero answer lets the system give the focus to the first control.
  if (message == WM_INITDIALOG) return 1;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return 1;
  }
  return 0;
}

LRESULT ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      ++commandsSeen;
      // Just the low word is compared, so a menu choice (high word 0) and an accelerator (high
      // word 1) take the same branch.
      if (LOWORD(wParam) == kAbout) {
        // The box is modal: the call returns after AboutProc has ended it, so the command is not
        // finished until then.
        DialogBox(GetModuleHandle(nullptr), MAKEINTRESOURCE(kResources), window, AboutProc);
        return 0;
      }
      if (LOWORD(wParam) == kExit) {
        // Destroying the window sends WM_DESTROY back into this procedure, which posts the quit
        // message that ends RunProgramLoop.
        DestroyWindow(window);
        return 0;
      }
      return DefWindowProc(window, message, wParam, lParam);
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Registers the resources before the window, because the class refers to its menu by number. The
// same number serves later for the accelerators and the About box.
HWND StartProgram() {
  resources::AddMenu(kResources, {{"&File", 0, {{"E&xit", kExit, {}}}},
                                  {"&Help", 0, {{"&About ...", kAbout, {}}}}});
  resources::AddAccelerators(kResources, {{FALT, '?', kAbout}, {FALT, '/', kAbout}});
  DialogTemplate about;
  about.caption = "About";
  about.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  about.width = 170;
  about.height = 62;
  about.items = {{"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON, 113, 41, 50, 14}};
  resources::AddDialog(kResources, about);

  WNDCLASSEX windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = ProgramProc;
  windowClass.hInstance = GetModuleHandle(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A class brush may be a system colour index plus one; the added one keeps colour 0 from looking
  // like no brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszMenuName = MAKEINTRESOURCE(kResources);
  windowClass.lpszClassName = "PROGRAM";
  RegisterClassEx(&windowClass);
  HWND main = CreateWindowEx(0, "PROGRAM", "Program", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 730,
                             670, nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
  // The style has no WS_VISIBLE, so the window stays hidden up to this call.
  ShowWindow(main, SW_SHOWDEFAULT);
  UpdateWindow(main);
  commandsSeen = 0;
  return main;
}

int RunProgramLoop() {
  HACCEL accelerators = LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(kResources));
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    // A nonzero result means the key has already been sent as a command. Dispatching it as well
    // would hand the window the same key a second time.
    if (!TranslateAccelerator(message.hwnd, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

TEST(ProgramLoop, BothAcceleratorsAndTheHelpMenuOpenTheAboutBoxAndExitEndsTheLoop) {
  HeadlessDriver driver;
  HWND main = StartProgram();
  // One action is scripted for three boxes: the first is closed by Escape, the others fall back to
  // their default button, OK.
  driver.ScriptDialogActions({{DialogAction::Kind::Escape, 0}});
  driver.WhenIdle({[&] { driver.PressAccelerator(main, '?'); },
                   [&] { driver.PressAccelerator(main, '/'); },
                   [&] { driver.ChooseMenuItem(main, kAbout); },
                   [&] { driver.ChooseMenuItem(main, kExit); }});

  EXPECT_EQ(RunProgramLoop(), 0);

  ASSERT_EQ(driver.ShownDialogs().size(), 3u);
  EXPECT_EQ(driver.ShownDialogs()[0].result, IDCANCEL) << "the scripted Escape";
  EXPECT_EQ(driver.ShownDialogs()[1].result, IDOK) << "then the default button";
  EXPECT_EQ(driver.ShownDialogs()[2].controlTexts.at(0), "OK");
  // Three commands that open the About box plus one Exit.
  EXPECT_EQ(commandsSeen, 4);
  EXPECT_FALSE(IsWindow(main));
}

TEST(ProgramLoop, WithNothingLeftToDoTheUserClosesTheWindow) {
  HeadlessDriver driver;
  HWND main = StartProgram();
  // No idle steps are set, so the headless user closes the window at once. That path goes through
  // WM_CLOSE and WM_DESTROY without a WM_COMMAND, hence the count of 0 below.
  EXPECT_EQ(RunProgramLoop(), 0);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_TRUE(driver.ShownDialogs().empty());
  EXPECT_EQ(commandsSeen, 0);
}

}  // namespace

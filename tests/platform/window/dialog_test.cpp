// Modal dialogs from templates and message boxes, answered headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/headless_driver.h"
#include "platform/window/window.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateRecordingWindow;

namespace {

// The number under which the template is registered. The next number, 9104, serves as one without
// a template.
constexpr int kAboutBox = 9103;

// A dialog procedure is a plain function with no place for test data, so it reports through these
// globals. The test resets them before each dialog.
std::vector<UINT> dialogMessages;
bool ownerEnabledWhileOpen = true;

// Returns 1 for a message it handled and 0 to leave it to the default handling. The command id
// passed to EndDialog becomes the result of DialogBox, which is how a test tells OK from Cancel.
INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  dialogMessages.push_back(message);
  if (message == WM_INITDIALOG) {
    // Sampled here because the owner is disabled only while the dialog is open. By the time
    // DialogBox returns it is enabled again.
    ownerEnabledWhileOpen = IsWindowEnabled(GetParent(dialog)) != 0;
    return 1;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return 1;
  }
  return 0;
}

// Sizes and positions are in dialog units, not pixels. The template's own position is left at its
// default, which the placement test relies on. The static items share the id -1 because nobody
// looks them up, while the button needs IDOK.
void RegisterAboutBox() {
  DialogTemplate about;
  about.caption = "About Velquin's Tintara";
  about.style = 0x80 | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  about.width = 190;
  about.height = 62;
  about.items = {
      {"STATIC", "", -1, SS_ICON, 14, 14, 21, 20},
      {"STATIC", "Velquin's Tintara, Version 0.9a", -1, SS_LEFT, 42, 14, 134, 8},
      {"STATIC", "Second line", -1, SS_LEFT, 42, 26, 134, 8},
      {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP, 113, 41, 50, 14},
  };
  resources::AddDialog(kAboutBox, about);
}

// A script of user actions and the value DialogBox must return for it. With an empty script the
// default button is pressed.
struct EndCase {
  const char* name;
  std::vector<DialogAction> script;
  INT_PTR result;
};

TEST(DialogBox, TheAboutBoxEndsAtOnceWithItsDefaultOrTheScriptedAction) {
  const EndCase cases[] = {
      {"no script: Enter presses the default OK", {}, IDOK},
      {"Escape", {{DialogAction::Kind::Escape, 0}}, IDCANCEL},
      {"the close box", {{DialogAction::Kind::CloseBox, 0}}, IDCANCEL},
      {"the OK button", {{DialogAction::Kind::Button, IDOK}}, IDOK},
  };
  // Registered once, although each case builds a new driver, so the template has to outlast a
  // driver.
  RegisterAboutBox();
  for (const EndCase& each : cases) {
    HeadlessDriver driver;
    HWND main = CreateRecordingWindow();
    driver.ScriptDialogActions(each.script);
    dialogMessages.clear();
    // Starts as true, so the later check passes only if the procedure really ran and saw a
    // disabled owner.
    ownerEnabledWhileOpen = true;

    // The call returns only once the dialog has ended, so everything below looks at the state left
    // behind and at what the driver recorded.
    INT_PTR result = DialogBox(GetModuleHandle(nullptr), MAKEINTRESOURCE(kAboutBox), main,
                               AboutDialogProc);

    EXPECT_EQ(result, each.result) << each.name;
    ASSERT_FALSE(dialogMessages.empty());
    EXPECT_EQ(dialogMessages.front(), WM_INITDIALOG) << each.name;
    EXPECT_FALSE(ownerEnabledWhileOpen) << each.name << ": the owner waits";
    EXPECT_TRUE(IsWindowEnabled(main)) << each.name;
    EXPECT_EQ(driver.TopLevelWindows(), std::vector<HWND>{main}) << each.name << ": destroyed";
    ASSERT_EQ(driver.ShownDialogs().size(), 1u);
    const ShownDialog& shown = driver.ShownDialogs()[0];
    EXPECT_EQ(shown.caption, "About Velquin's Tintara");
    // Texts are kept in template order, so index 1 is the second static item, after the icon.
    EXPECT_EQ(shown.controlTexts[1], "Velquin's Tintara, Version 0.9a");
    EXPECT_EQ(shown.owner, main);
    EXPECT_EQ(shown.result, each.result);
  }
}

// Accepts its start but never calls EndDialog, whatever button is pressed.
INT_PTR StubbornDialogProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? 1 : 0;
}

TEST(DialogBox, ADialogThatWillNotEndCannotHangAndAMissingTemplateFails) {
  RegisterAboutBox();
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  // The headless run gives up and returns 0 instead of waiting for ever. A missing template gives
  // -1, so the two outcomes can be told apart.
  EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(kAboutBox), main, StubbornDialogProc), 0);
  EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(kAboutBox + 1), main, AboutDialogProc), -1);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST(DialogBox, ClientAreaAndControlsAreSizedFromDialogUnits) {
  RegisterAboutBox();
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  // Static because a lambda that is passed as a plain function pointer cannot capture local
  // variables.
  static RECT client;
  static RECT okButton;
  auto measure = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message != WM_INITDIALOG) return 0;
    GetClientRect(dialog, &client);
    GetClientRect(GetDlgItem(dialog, IDOK), &okButton);
    // Ending during WM_INITDIALOG is allowed: DialogBox returns the 5, and the dialog never counts
    // as shown.
    EndDialog(dialog, 5);
    return 1;
  };
  EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(kAboutBox), main, measure), 5);
  // 8-point dialog font at 96 dpi: 6 x 13 pixels per 4 x 8 dialog units.
  EXPECT_EQ(client.right, 285);
  // 190 units wide gives 190 x 6 / 4 = 285 pixels, and 62 high gives 62 x 13 / 8 = 100.75, rounded
  // to 101. In the same way the 50 by 14 button becomes 75 by 23, from 22.75.
  EXPECT_EQ(client.bottom, 101);
  EXPECT_EQ(okButton.right, 75);
  EXPECT_EQ(okButton.bottom, 23);
  EXPECT_TRUE(driver.ShownDialogs().empty()) << "it ended before it was shown";
}

TEST(DialogBox, OpensAtItsOwnersPlaceAfterTheUserMovedTheOwner) {
  RegisterAboutBox();
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  ASSERT_TRUE(driver.DragWindow(main, 450, 300));
  RECT moved = driver.Rect(main);
  EXPECT_EQ(moved.left, 450);
  EXPECT_EQ(moved.top, 300);
  static RECT placed;
  auto measure = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message != WM_INITDIALOG) return 0;
    GetWindowRect(dialog, &placed);
    EndDialog(dialog, IDOK);
    return 1;
  };
  DialogBox(nullptr, MAKEINTRESOURCE(kAboutBox), main, measure);
  // The template gives no position, so the dialog opens at the top left of the owner's client
  // area. That lies inside the frame, which is why x must be greater than the 450 the window was
  // dragged to.
  POINT clientOrigin{0, 0};
  ClientToScreen(main, &clientOrigin);
  EXPECT_GT(clientOrigin.x, 450);
  EXPECT_EQ(placed.left, clientOrigin.x);
  EXPECT_EQ(placed.top, clientOrigin.y);
  EXPECT_FALSE(driver.DragWindow(GetDlgItem(main, 1), 0, 0)) << "only top-level windows are moved";
}

TEST(MessageBox, ScriptedAnswersAreUsedInOrderAndEveryBoxIsRecorded) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  // Two answers for four boxes. Once they are used up, the last two boxes are answered by their
  // default button.
  driver.ScriptMessageBoxAnswers({IDNO, IDYES});
  EXPECT_EQ(MessageBox(main, "Are you sure?", "Overwrite Multiple Files?",
                       MB_YESNO | MB_ICONEXCLAMATION),
            IDNO);
  EXPECT_EQ(MessageBox(main, "Again?", "Overwrite Multiple Files?", MB_YESNO | MB_ICONINFORMATION),
            IDYES);
  EXPECT_EQ(MessageBox(nullptr, "Failure to save bodies.", "Velquin's Morphane",
                       MB_OK | MB_ICONERROR),
            IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Done!", nullptr, MB_OK), IDOK);

  const auto& shown = driver.ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "Are you sure?");
  EXPECT_EQ(shown[0].caption, "Overwrite Multiple Files?");
  EXPECT_EQ(shown[0].buttons, "Yes No");
  EXPECT_EQ(shown[0].icon, "exclamation");
  EXPECT_EQ(shown[0].owner, main);
  EXPECT_EQ(shown[1].icon, "information");
  EXPECT_EQ(shown[2].buttons, "OK");
  EXPECT_EQ(shown[2].icon, "error");
  EXPECT_EQ(shown[2].owner, nullptr);
  EXPECT_EQ(shown[3].caption, "Error") << "Win32's caption when none is given";
  EXPECT_EQ(shown[3].icon, "");
}

TEST(MessageBox, ABoxBlocksItsOwnerUntilAnswered) {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND button = window_tests::CreateChild(main, "BUTTON", "Create", BS_PUSHBUTTON, 300, 460, 128, 50, 496);
  bool clickedMeanwhile = true;
  bool enabledMeanwhile = true;
  driver.WhileMessageBoxShown([&] {
    enabledMeanwhile = IsWindowEnabled(main) != 0;
    clickedMeanwhile = driver.ClickButton(button);
  });
  EXPECT_EQ(MessageBox(main, "Done", "Caption", MB_OK), IDOK);
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_FALSE(clickedMeanwhile) << "the owner's controls took a click while the box was up";
  EXPECT_TRUE(window_tests::Messages(WM_COMMAND).empty());
  EXPECT_TRUE(IsWindowEnabled(main)) << "enabled again once answered";
  ASSERT_TRUE(driver.ClickButton(button));

  // An owner that was disabled before stays so.
  EnableWindow(main, 0);
  MessageBox(main, "Again", "Caption", MB_OK);
  EXPECT_FALSE(IsWindowEnabled(main));
}

TEST(MessageBox, WithoutAScriptTheDefaultButtonAnswers) {
  struct DefaultCase {
    UINT type;
    int answer;
  };
  // The default is the first button unless a flag moves it. In a Yes, No, Cancel box the third
  // button is Cancel, so MB_DEFBUTTON3 answers IDCANCEL.
  const DefaultCase cases[] = {
      {MB_OK, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
  };
  HeadlessDriver driver;
  for (const DefaultCase& each : cases) {
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", each.type), each.answer) << each.type;
  }
  // A box with only an OK button cannot return IDYES, so the scripted answer is passed over for
  // IDOK.
  driver.ScriptMessageBoxAnswers({IDYES});
  EXPECT_EQ(MessageBox(nullptr, "only OK", "caption", MB_OK), IDOK)
      << "an answer the box does not offer falls back to its default";
}

}  // namespace

#pragma once
// The backend without a display. Modal dialogs and message boxes end at once: with the next
// scripted answer, else with their default (a message box is then written to standard error).
// A dialog whose procedure does not end it is ended with result 0, so a loop cannot hang.
// When a message loop waits for input, the next idle step runs; with none left, each open
// top-level window is closed once, as a user leaving would, and then the loop ends.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/window/backend.h"

namespace platform {

struct ShownMessageBox {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;
  std::string buttons;  // MessageBoxButtonsName
  std::string icon;     // MessageBoxIconName
  int answer = 0;
};

// How a user ends a dialog.
struct DialogAction {
  enum class Kind { Enter, Escape, CloseBox, Button };
  Kind kind = Kind::Enter;
  int buttonId = 0;  // Kind::Button
};

struct ShownDialog {
  HWND owner = nullptr;
  std::string caption;
  std::vector<std::string> controlTexts;  // in template order
  INT_PTR result = 0;
};

class HeadlessBackend : public Backend {
 public:
  bool WaitForInput() override;
  void RunModal(HWND dialog) override;
  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT type) override;

  std::deque<int> messageBoxAnswers;
  // Run while the next message boxes are up, one each, before they are answered.
  std::deque<std::function<void()>> whileMessageBoxShown;
  std::deque<DialogAction> dialogActions;
  std::deque<std::function<void()>> idleSteps;
  std::vector<ShownMessageBox> shownMessageBoxes;
  std::vector<ShownDialog> shownDialogs;

 private:
  std::set<HWND> closeAttempted;
};

}  // namespace platform

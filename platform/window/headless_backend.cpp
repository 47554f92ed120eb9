#include "platform/window/headless_backend.h"

#include <cstdio>

#include "platform/window/model.h"
#include "platform/window/user_input.h"
#include "platform/window/window.h"

namespace platform {

namespace {

void ApplyDialogAction(HWND dialog, const DialogAction& action) {
  switch (action.kind) {
    case DialogAction::Kind::Enter:
      user::DialogKey(dialog, VK_RETURN);
      break;
    case DialogAction::Kind::Escape:
      user::DialogKey(dialog, VK_ESCAPE);
      break;
    case DialogAction::Kind::CloseBox:
      user::CloseWindow(dialog);
      break;
    case DialogAction::Kind::Button:
      user::ClickButton(GetDlgItem(dialog, action.buttonId));
      break;
  }
}

// A destroyed dialog counts as ended, so the loop below stops in that case too.
bool DialogEnded(HWND dialog) {
  model::WindowRecord* record = model::Find(dialog);
  return !record || record->dialog.ended;
}

// A modal loop dispatches what was posted meanwhile; a quit request is kept for the outer loop.
void DispatchPosted(HWND dialog) {
  MSG message;
  // The dialog is checked before a message is taken, so whatever is still queued when it ends
  // stays for the outer loop.
  while (!DialogEnded(dialog) && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // PM_REMOVE took the quit request off the queue, so it is posted again. Returning at once
      // matters: another pass would pick it up again without end.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    DispatchMessage(&message);
  }
}

}  // namespace

bool HeadlessBackend::WaitForInput() {
  if (!idleSteps.empty()) {
    // Taken off the queue before it runs, because a step may add steps or come back here through a
    // message loop of its own.
    std::function<void()> step = std::move(idleSteps.front());
    idleSteps.pop_front();
    step();
    return true;
  }
  for (HWND window : model::TopLevelWindows()) {
    if (closeAttempted.count(window) || !IsWindowVisible(window)) continue;
    // Marked before the attempt, so a window that refuses to close is asked only once and the
    // search moves on to the next.
    closeAttempted.insert(window);
    if (user::CloseWindow(window)) return true;
  }
  return false;
}

void HeadlessBackend::RunModal(HWND dialog) {
  model::WindowRecord* record = model::Find(dialog);
  if (!record) return;
  ShownDialog shown;
  shown.owner = record->owner;
  shown.caption = record->text;
  for (HWND child : record->children) shown.controlTexts.push_back(model::Find(child)->text);
  shownDialogs.push_back(shown);
  std::size_t index = shownDialogs.size() - 1;

  DialogAction action;
  if (!dialogActions.empty()) {
    action = dialogActions.front();
    dialogActions.pop_front();
  }
  ApplyDialogAction(dialog, action);
  DispatchPosted(dialog);
  if (!DialogEnded(dialog)) {
    std::fprintf(stderr, "Dialog \"%s\" did not end; closed with result 0.\n",
                 shown.caption.c_str());
    EndDialog(dialog, 0);
  }
  if (model::WindowRecord* ended = model::Find(dialog)) {
    shownDialogs[index].result = ended->dialog.result;
  }
}

int HeadlessBackend::ShowMessageBox(HWND owner, const std::string& text,
                                    const std::string& caption, UINT type) {
  ShownMessageBox box;
  box.owner = owner;
  box.text = text;
  box.caption = caption;
  box.type = type;
  box.buttons = MessageBoxButtonsName(type);
  box.icon = MessageBoxIconName(type);
  box.answer = DefaultMessageBoxAnswer(type);
  if (!whileMessageBoxShown.empty()) {
    std::function<void()> step = std::move(whileMessageBoxShown.front());
    whileMessageBoxShown.pop_front();
    step();
  }
  if (!messageBoxAnswers.empty()) {
    int scripted = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    if (IsMessageBoxAnswer(type, scripted)) {
      box.answer = scripted;
    } else {
      std::fprintf(stderr, "Scripted answer %d is not a button of message box \"%s\"; took %d.\n",
                   scripted, caption.c_str(), box.answer);
    }
  } else {
    std::fprintf(stderr, "Message box \"%s\" (%s%s%s): %s -> %d\n", caption.c_str(),
                 box.buttons.c_str(), box.icon.empty() ? "" : ", ", box.icon.c_str(),
                 text.c_str(), box.answer);
  }
  shownMessageBoxes.push_back(box);
  return box.answer;
}

}  // namespace platform

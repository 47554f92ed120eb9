// "BUTTON": push buttons and check boxes.
#include "platform/window/controls.h"
#include "platform/window/state.h"
#include "platform/window/user_input.h"

namespace platform {

using model::ControlKind;
using model::WindowRecord;

// Answers the check messages from the record; everything else, text and font included, goes to
// DefWindowProc. A handle without a record gets 0.
LRESULT detail::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  switch (message) {
    case BM_GETCHECK:
      return record->check;
    case BM_SETCHECK: {
      // Any state other than BST_CHECKED is stored as BST_UNCHECKED, and Check is reported only
      // when the stored value differs.
      int state = wParam == static_cast<WPARAM>(BST_CHECKED) ? BST_CHECKED : BST_UNCHECKED;
      if (state != record->check) {
        record->check = state;
        Notify(window, WindowChange::Check);
      }
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

int button::GetCheck(HWND button) { return static_cast<int>(SendMessage(button, BM_GETCHECK, 0, 0)); }

void button::SetCheck(HWND button, int state) {
  SendMessage(button, BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

bool user::ClickButton(HWND button) {
  WindowRecord* record = model::Find(button);
  if (!record || record->kind != ControlKind::Button || !model::ReachableByUser(button)) {
    return false;
  }
  // A click gives the button the focus, as it does on Win32.
  SetFocus(button);
  record = model::Find(button);
  if (!record || !model::ReachableByUser(button)) return false;
  if ((record->style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
    record->check = record->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    detail::Notify(button, WindowChange::Check);
  }
  detail::NotifyParentCommand(button, BN_CLICKED);
  return true;
}

}  // namespace platform

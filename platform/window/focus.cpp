// The keyboard focus: one window of the process, told by WM_KILLFOCUS and WM_SETFOCUS.
#include "platform/window/state.h"
#include "platform/window/user_input.h"
#include "platform/window/window.h"

namespace platform {

HWND SetFocus(HWND window) {
  detail::State& state = detail::Get();
  if (window && !model::Find(window)) return nullptr;
  const HWND previous = state.focus;
  if (window) detail::ScrollIntoView(window);
  if (window == previous) return previous;
  state.focus = window;
  if (previous) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // A handler may have moved it on already.
  if (window && state.focus == window) {
    SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    detail::Notify(window, WindowChange::Focus);
  }
  return previous;
}

HWND GetFocus() { return detail::Get().focus; }

bool user::MoveFocus(HWND window) {
  if (!model::FocusableByUser(window)) return false;
  SetFocus(window);
  return true;
}

}  // namespace platform

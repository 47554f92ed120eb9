// Visibility, enabled state, text, painting state and the window's long values.
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

using model::WindowRecord;

// Returns whether the window was visible before, not whether the call succeeded. Every command
// except SW_HIDE counts as showing.
BOOL ShowWindow(HWND window, int showCommand) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  bool wasVisible = record->visible();
  bool show = showCommand != SW_HIDE;
  if (show == wasVisible) return wasVisible;
  if (show) {
    record->style |= WS_VISIBLE;
    // Marks the window so that a following UpdateWindow sends WM_PAINT.
    record->needsPaint = true;
  } else {
    record->style &= ~WS_VISIBLE;
  }
  detail::Notify(window, WindowChange::Visibility);
  return wasVisible;
}

BOOL UpdateWindow(HWND window) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  // WM_PAINT is sent directly rather than queued, and is held back while the window or one of its
  // ancestors is hidden. The mark is not cleared here.
  if (record->needsPaint && IsWindowVisible(window)) SendMessage(window, WM_PAINT, 0, 0);
  return 1;
}

// Returns whether the window was disabled before. Enabling a disabled window gives true, and
// disabling an enabled one gives false.
BOOL EnableWindow(HWND window, BOOL enable) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  bool wasDisabled = !record->enabled();
  // Both sides say "disabled", before and as requested; when they agree there is no change to
  // report.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) record->style &= ~WS_DISABLED;
  else record->style |= WS_DISABLED;
  detail::Notify(window, WindowChange::Enabled);
  return wasDisabled;
}

BOOL IsWindowVisible(HWND window) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  // One hidden ancestor hides everything below it, although the window's own WS_VISIBLE bit stays
  // set. The walk ends at the window without a parent.
  for (WindowRecord* at = record; at; at = model::Find(at->parent)) {
    if (!at->visible()) return 0;
  }
  return 1;
}

BOOL IsWindowEnabled(HWND window) {
  WindowRecord* record = model::Find(window);
  return record && record->enabled();
}

// The rectangle and erase flag are ignored: the whole window is marked.
BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  record->needsPaint = true;
  detail::Notify(window, WindowChange::Invalidated);
  return 1;
}

// Text goes through messages, so a window procedure that handles them itself decides what is
// stored or returned.
BOOL SetWindowText(HWND window, const char* text) {
  return static_cast<BOOL>(SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowText(HWND window, char* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  // Leaves an empty string for the caller if the window procedure writes nothing.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(capacity),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  // Read before the switch overwrites it. A caller replacing GWLP_WNDPROC needs the old procedure
  // to pass messages on to.
  LONG_PTR previous = GetWindowLongPtr(window, index);
  switch (index) {
    case GWLP_USERDATA:
      record->userData = value;
      break;
    case GWLP_WNDPROC:
      record->procedure = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_STYLE:
      // The value replaces all style bits at once, so a caller changing one bit must start from
      // the current style.
      record->style = static_cast<DWORD>(value);
      detail::Notify(window, WindowChange::Style);
      break;
    case GWL_EXSTYLE:
      record->exStyle = static_cast<DWORD>(value);
      detail::Notify(window, WindowChange::Style);
      break;
    default:
      // An index not handled above changes nothing and gives 0, which a valid previous value can
      // also be.
      return 0;
  }
  return previous;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  switch (index) {
    case GWLP_USERDATA:
      return record->userData;
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWL_STYLE:
      return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(record->exStyle);
    default:
      return 0;
  }
}

}  // namespace platform

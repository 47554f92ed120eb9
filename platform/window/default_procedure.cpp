// What a window does with a message its procedure leaves to the system.
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  model::WindowRecord* record = model::Find(window);
  if (!record) return 0;
  switch (message) {
    case WM_NCCREATE:
      return 1;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETTEXT:
      record->text = detail::TextOrEmpty(reinterpret_cast<const char*>(lParam));
      detail::Notify(window, WindowChange::Text);
      return 1;
    case WM_GETTEXT:
      return detail::CopyText(record->text, reinterpret_cast<char*>(lParam),
                              static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(record->text.size());
    case WM_SETREDRAW:
      record->redraw = wParam != 0;
      detail::Notify(window, WindowChange::Redraw);
      return 0;
    case WM_SETFONT:
      record->font = reinterpret_cast<HFONT>(wParam);
      detail::Notify(window, WindowChange::Font);
      if (LOWORD(static_cast<std::uintptr_t>(lParam))) InvalidateRect(window, nullptr, 1);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(record->font);
    case WM_PAINT:
      record->needsPaint = false;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEWHEEL:
      // A child that does not scroll hands the wheel to the window it sits in.
      return record->parent ? SendMessage(record->parent, message, wParam, lParam) : 0;
    default:
      return 0;
  }
}

}  // namespace platform

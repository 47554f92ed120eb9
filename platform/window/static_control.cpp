// "STATIC": text, icon and bitmap controls.
#include "platform/window/controls.h"
#include "platform/window/state.h"
#include "platform/window/user_input.h"

namespace platform {

using model::ControlKind;
using model::WindowRecord;

namespace {

// The type is a number held in the masked bits, not a flag of its own, so it has to be compared as
// a whole.
bool IsBitmapControl(const WindowRecord& record) {
  return (record.style & SS_TYPEMASK) == SS_BITMAP;
}

}  // namespace

// The top left corner stays and the other two edges move: at left 10, a bitmap 32 wide puts the
// right edge at 42. With no known bitmap the control keeps its size.
void detail::FitStaticToImage(HWND control) {
  WindowRecord* record = model::Find(control);
  if (!record || !IsBitmapControl(*record) || (record->style & SS_REALSIZECONTROL)) return;
  const model::BitmapRecord* bitmap = model::FindBitmap(record->image);
  if (!bitmap) return;
  record->rect.right = record->rect.left + bitmap->width;
  record->rect.bottom = record->rect.top + bitmap->height;
  Notify(control, WindowChange::Moved);
}

LRESULT detail::StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  switch (message) {
    case STM_SETIMAGE: {
      if (wParam != IMAGE_BITMAP) return 0;
      HBITMAP previous = record->image;
      // Stored before FitStaticToImage runs, which reads the image from the record. The previous
      // handle goes back to the sender and its bitmap is not deleted here.
      record->image = reinterpret_cast<HBITMAP>(lParam);
      Notify(window, WindowChange::Image);
      FitStaticToImage(window);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
      return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(record->image) : 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

HBITMAP statics::SetImage(HWND control, HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(
      SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

HBITMAP statics::GetImage(HWND control) {
  return reinterpret_cast<HBITMAP>(SendMessage(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

void SetFont(HWND window, HFONT font) {
  SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
}

// True means the user could click the control, even when it lacks SS_NOTIFY and its parent hears
// nothing. The parent gets the click before the double click; if its handler destroys the control
// on the first, the second is dropped because the control is looked up again.
bool user::DoubleClickStatic(HWND control) {
  WindowRecord* record = model::Find(control);
  if (!record || record->kind != ControlKind::Static || !model::ReachableByUser(control)) {
    return false;
  }
  if (record->style & SS_NOTIFY) {
    detail::NotifyParentCommand(control, STN_CLICKED);
    detail::NotifyParentCommand(control, STN_DBLCLK);
  }
  return true;
}

}  // namespace platform

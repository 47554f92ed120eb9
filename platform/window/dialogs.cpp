// Modal dialogs built from templates, and the dialog class's default behaviour.
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

using model::WindowRecord;

constexpr DWORD DS_MODALFRAME = 0x80;
// Average character width and height of the 8-point dialog font at 96 pixels per inch.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// Pixels covered by 4 horizontal and by 8 vertical dialog units.
struct BaseUnits {
  int x;
  int y;
};

BaseUnits UnitsFor(const DialogTemplate& dialog) {
  // Scales from 8 points at 96 pixels per inch. An 8-point font there gives 6 and 13; at 120
  // pixels per inch the scale is 960, which gives 7.5 rounded to 8, and 16.25 rounded to 16.
  int scale = CurrentBackend().PixelsPerInch() * dialog.fontPoints;
  return {MulDiv(kBaseUnitX, scale, 96 * 8), MulDiv(kBaseUnitY, scale, 96 * 8)};
}

// Position and size are rounded separately, then added. With 6 pixels per 4 units, x 7 becomes 11
// (from 10.5) and width 50 becomes 75, so the right edge is 86.
RECT ToPixels(const BaseUnits& units, int x, int y, int width, int height) {
  int left = MulDiv(x, units.x, 4);
  int top = MulDiv(y, units.y, 8);
  return RECT{left, top, left + MulDiv(width, units.x, 4), top + MulDiv(height, units.y, 8)};
}

HWND CreateDialogWindow(const DialogTemplate& dialog, HWND owner, HINSTANCE instance, HFONT font) {
  BaseUnits units = UnitsFor(dialog);
  DWORD exStyle = (dialog.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  // WS_VISIBLE is removed so that the dialog stays hidden until WM_INITDIALOG has run;
  // DialogBoxParam shows it afterwards.
  DWORD style = (dialog.style & ~WS_VISIBLE) | WS_POPUP;
  RECT client = ToPixels(units, 0, 0, dialog.width, dialog.height);
  // The template gives the client size; this grows it to the outer size. The left and top edges
  // may move as well, so the size is taken below as a difference of edges.
  AdjustWindowRectEx(&client, style, 0, exStyle);
  RECT placed = ToPixels(units, dialog.x, dialog.y, 0, 0);
  POINT origin{placed.left, placed.top};
  // With an owner the template's position counts from the owner's client area, otherwise from the
  // screen.
  if (owner) ClientToScreen(owner, &origin);
  HWND window = CreateWindowEx(exStyle, detail::kDialogClassName, dialog.caption.c_str(), style,
                               origin.x, origin.y, client.right - client.left,
                               client.bottom - client.top, owner, nullptr, instance, nullptr);
  if (!window) return nullptr;
  SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  for (const DialogItemTemplate& item : dialog.items) {
    RECT at = ToPixels(units, item.x, item.y, item.width, item.height);
    // The item's id travels in the menu parameter, as Win32 does for child windows; GetDlgItem
    // finds the control by it.
    HWND control = CreateWindowEx(
        0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD | WS_VISIBLE, at.left,
        at.top, at.right - at.left, at.bottom - at.top, window,
        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  return window;
}

}  // namespace

INT_PTR DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                       LPARAM initParam) {
  if (!templateName || !IS_INTRESOURCE(templateName) || !procedure) return -1;
  const DialogTemplate* dialog =
      resources::FindDialog(static_cast<int>(reinterpret_cast<std::uintptr_t>(templateName)));
  if (!dialog || (owner && !model::Find(owner))) return -1;

  // A negative height asks for character height rather than cell height. 8 points at 96 pixels per
  // inch is 10.67, so the height is -11.
  int fontHeight = -MulDiv(dialog->fontPoints, CurrentBackend().PixelsPerInch(), 72);
  HFONT font = CreateFont(fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, dialog->fontFace.c_str());
  HWND window = CreateDialogWindow(*dialog, owner, instance, font);
  if (!window) {
    DeleteObject(font);
    return -1;
  }
  // Set only after creation, so the procedure does not see the messages sent while the dialog and
  // its controls are being made.
  model::Find(window)->dialog.procedure = procedure;

  // Remembered so that an owner that was already disabled, say by an outer dialog, is not enabled
  // at the end.
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, 0);
  WindowRecord* record = model::Find(window);
  HWND firstControl = record->children.empty() ? nullptr : record->children.front();
  SendMessage(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstControl), initParam);
  // The handler of WM_INITDIALOG may have ended or destroyed the dialog, so the record is looked
  // up again. A dialog that ended there is never shown.
  record = model::Find(window);
  if (record && !record->dialog.ended) {
    ShowWindow(window, SW_SHOW);
    CurrentBackend().RunModal(window);
  }
  record = model::Find(window);
  // The result is read before DestroyWindow removes the record; a dialog already destroyed gives
  // 0.
  INT_PTR result = record ? record->dialog.result : 0;
  if (ownerWasEnabled) EnableWindow(owner, 1);
  DestroyWindow(window);
  // The dialog and its controls use this font, so it goes after them.
  DeleteObject(font);
  return result;
}

INT_PTR DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure) {
  return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  WindowRecord* record = model::Find(dialog);
  if (!record || record->kind != model::ControlKind::Dialog) return 0;
  // The flag and the result are stored before the window is hidden, because hiding notifies the
  // backend, which may leave its modal loop on seeing the flag. The window itself is destroyed by
  // DialogBoxParam.
  record->dialog.ended = true;
  record->dialog.result = result;
  ShowWindow(dialog, SW_HIDE);
  return 1;
}

LRESULT detail::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  // The dialog's procedure comes first: a non-zero answer is the message's result, and zero lets
  // the defaults below run. The record is not used after the call, since the procedure may destroy
  // the window.
  if (DLGPROC procedure = record->dialog.procedure) {
    if (INT_PTR handled = procedure(window, message, wParam, lParam)) return handled;
  }
  switch (message) {
    // Closing acts as a press of Cancel and is sent even when the dialog has no such button. The
    // dialog stays open unless the procedure answers by calling EndDialog.
    case WM_CLOSE:
      SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
      return 0;
    case WM_INITDIALOG:
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace platform

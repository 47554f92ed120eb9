// User input that is not about one control: typing, menus, the close box, dialog keys.
#include "platform/window/user_input.h"

#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform::user {

namespace {

// Searches depth first. An item with a submenu counts as a heading: its own commandId is ignored
// and the search goes into its children. An empty list gives false.
bool MenuHasCommand(const std::vector<MenuItemTemplate>& items, int commandId) {
  for (const MenuItemTemplate& item : items) {
    if (item.items.empty() ? item.commandId == commandId : MenuHasCommand(item.items, commandId)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool TypeChar(HWND window, char character, bool alt) {
  if (!model::ReachableByUser(window)) return false;
  // The step through unsigned char keeps characters above 0x7F from being sign-extended: where
  // char is signed, 0xE9 would otherwise arrive as a huge wParam instead of 0xE9.
  return PostMessage(window, alt ? WM_SYSCHAR : WM_CHAR,
                     static_cast<WPARAM>(static_cast<unsigned char>(character)),
                     alt ? KF_ALTDOWN_LPARAM : 0) != 0;
}

bool ChooseMenuItem(HWND window, int commandId) {
  model::WindowRecord* record = model::Find(window);
  if (!record || !model::ReachableByUser(window)) return false;
  const model::MenuRecord* menu = model::FindMenu(record->menu);
  if (!menu || !MenuHasCommand(menu->items, commandId)) return false;
  // The zero high word marks a menu choice; TranslateAccelerator puts 1 there for the same
  // command.
  return PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(commandId), 0), 0) != 0;
}

bool CloseWindow(HWND window) {
  model::WindowRecord* record = model::Find(window);
  if (!record || record->parent || !(record->style & WS_SYSMENU) ||
      !model::ReachableByUser(window)) {
    return false;
  }
  // The handlers run inside this call and may destroy the window, so record must not be used after
  // it.
  SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

bool MoveTopLevelWindow(HWND window, int x, int y) {
  model::WindowRecord* record = model::Find(window);
  if (!record || record->parent) return false;
  // A window manager moves disabled windows too (the owner of a modal box): the model follows.
  const LONG width = record->rect.right - record->rect.left;
  const LONG height = record->rect.bottom - record->rect.top;
  // Only the corner changes: {100, 100, 300, 250} moved to (10, 20) becomes {10, 20, 210, 170},
  // still 200 by 150.
  record->rect = RECT{x, y, x + width, y + height};
  return true;
}

bool ResizeTopLevelWindow(HWND window, int clientWidth, int clientHeight) {
  model::WindowRecord* record = model::Find(window);
  if (!record || record->parent || !(record->style & WS_THICKFRAME)) return false;
  RECT client;
  GetClientRect(window, &client);
  if (client.right == clientWidth && client.bottom == clientHeight) return false;
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, record->style, record->menu != nullptr, record->exStyle);
  record->rect.right = record->rect.left + (outer.right - outer.left);
  record->rect.bottom = record->rect.top + (outer.bottom - outer.top);
  SendMessage(window, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(clientWidth), static_cast<WORD>(clientHeight)));
  return true;
}

bool Pointer(HWND window, UINT message, int x, int y, WPARAM keys) {
  if (!model::ReachableByUser(window)) return false;
  SendMessage(window, message, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  return true;
}

bool Wheel(HWND window, int delta, int x, int y, WPARAM keys) {
  if (!model::ReachableByUser(window)) return false;
  // The wheel message carries screen coordinates.
  POINT at{x, y};
  ClientToScreen(window, &at);
  SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(delta)),
              MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  return true;
}

bool KeyDown(HWND window, int virtualKey) {
  if (!model::ReachableByUser(window)) return false;
  return PostMessage(window, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1) != 0;
}

bool Exposed(HWND window) {
  model::WindowRecord* record = model::Find(window);
  if (!record) return false;
  record->needsPaint = true;
  return true;
}

bool DialogKey(HWND dialog, int virtualKey) {
  model::WindowRecord* record = model::Find(dialog);
  if (!record || record->kind != model::ControlKind::Dialog || !model::ReachableByUser(dialog)) {
    return false;
  }
  int id = 0;
  if (virtualKey == VK_RETURN) id = record->dialog.defaultId;
  else if (virtualKey == VK_ESCAPE) id = IDCANCEL;
  else return false;
  // BN_CLICKED is 0, so Escape gives a wParam of plain 2 (IDCANCEL), as if that button had been
  // clicked. The dialog procedure runs before this returns and may end the dialog.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  return true;
}

}  // namespace platform::user

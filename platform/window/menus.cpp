// Menu bars of top-level windows.
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

// Gives null for a child window, as only top-level windows have a menu bar.
HMENU GetMenu(HWND window) {
  model::WindowRecord* record = model::Find(window);
  return record && !record->parent ? record->menu : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu) {
  model::WindowRecord* record = model::Find(window);
  // A null menu is accepted and takes the bar away; an unknown menu handle leaves the current one
  // in place.
  if (!record || record->parent || (menu && !model::FindMenu(menu))) return 0;
  record->menu = menu;
  detail::Notify(window, WindowChange::Menu);
  return 1;
}

BOOL DestroyMenu(HMENU menu) { return detail::Get().menus.erase(detail::HandleValue(menu)) > 0; }

}  // namespace platform

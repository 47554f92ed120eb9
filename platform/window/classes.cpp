// Window classes: the built-in control classes and the ones a program registers.
#include <array>

#include "platform/window/controls.h"
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

using model::ControlKind;

const std::array<detail::ClassRecord, 8>& BuiltInClasses() {
  static const std::array<detail::ClassRecord, 8> classes = {{
      {"STATIC", ControlKind::Static, detail::StaticProc},
      {"BUTTON", ControlKind::Button, detail::ButtonProc},
      {"ComboBox", ControlKind::Combo, detail::ComboProc},
      {"msctls_trackbar32", ControlKind::Trackbar, detail::TrackbarProc},
      {"SysListView32", ControlKind::ListView, detail::ListViewProc},
      {"SysTreeView32", ControlKind::TreeView, detail::TreeViewProc},
      {detail::kDialogClassName, ControlKind::Dialog, detail::DialogProc},
      {SCROLL_REGION_CLASS, ControlKind::ScrollRegion, detail::ScrollRegionProc},
  }};
  return classes;
}

// Only numeric menu names are kept. A null name or a string name gives -1.
int MenuIdFromName(const char* menuName) {
  if (!menuName || !IS_INTRESOURCE(menuName)) return -1;
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(menuName));
}

}  // namespace

// Both sides are lower-cased, so "button" finds "BUTTON". Built-in classes are searched first. The
// result points into the shared table and is not a copy; null means the class is unknown.
const detail::ClassRecord* detail::FindClass(const std::string& name) {
  std::string key = AsciiLower(name);
  for (const ClassRecord& builtIn : BuiltInClasses()) {
    if (AsciiLower(builtIn.name) == key) return &builtIn;
  }
  auto& classes = Get().classes;
  auto found = classes.find(key);
  return found == classes.end() ? nullptr : &found->second;
}

ATOM RegisterClassEx(const WNDCLASSEX* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
  if (IS_INTRESOURCE(windowClass->lpszClassName)) return 0;
  std::string name = windowClass->lpszClassName;
  // FindClass covers the built-in classes too, so a program can neither replace one nor register a
  // name that differs from an existing one only in letter case.
  if (name.empty() || detail::FindClass(name)) return 0;
  detail::ClassRecord record;
  record.name = name;
  record.procedure = windowClass->lpfnWndProc;
  record.style = windowClass->style;
  record.instance = windowClass->hInstance;
  record.icon = windowClass->hIcon;
  record.smallIcon = windowClass->hIconSm;
  record.cursor = windowClass->hCursor;
  record.background = windowClass->hbrBackground;
  record.menuId = MenuIdFromName(windowClass->lpszMenuName);
  auto& classes = detail::Get().classes;
  // Stored under the lower-cased name, the key FindClass looks up; record.name keeps the spelling
  // the program gave.
  classes[detail::AsciiLower(name)] = record;
  // The size is read after the insertion: with one class in the table the atom is 0xC001.
  return static_cast<ATOM>(0xC000 + classes.size());
}

}  // namespace platform

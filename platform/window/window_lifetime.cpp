// Creating and destroying windows.
#include <algorithm>
#include <cstdio>

#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

using model::ControlKind;
using model::WindowRecord;

constexpr int kDefaultX = 32;
constexpr int kDefaultY = 32;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Walks up the parent links until a record has none. A button inside a panel inside a dialog
// yields the dialog's handle, and an unknown handle yields null.
HWND TopLevelOf(HWND window) {
  WindowRecord* record = model::Find(window);
  while (record && record->parent) record = model::Find(record->parent);
  return record ? record->handle : nullptr;
}

void PlaceNewWindow(WindowRecord& record, int x, int y, int width, int height, bool child) {
  // x alone decides for both coordinates, so with a default x the passed y is ignored. A top-level
  // window created with x = CW_USEDEFAULT and y = 200 lands at 32,32.
  if (x == CW_USEDEFAULT) {
    x = child ? 0 : kDefaultX;
    y = child ? 0 : kDefaultY;
  }
  // Width decides for height in the same way. With position and size both defaulted, a top-level
  // window gets the rectangle 32,32,672,512, while a child gets an empty one at 0,0.
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : kDefaultWidth;
    height = child ? 0 : kDefaultHeight;
  }
  // A negative size counts as zero, so right and bottom never fall left of or above the origin.
  record.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// The window and its descendants, parents before children or children before parents, siblings
// in creation order either way.
void CollectTree(HWND window, bool parentsFirst, std::vector<HWND>& out) {
  WindowRecord* record = model::Find(window);
  if (!record) return;
  if (parentsFirst) out.push_back(window);
  for (HWND child : record->children) CollectTree(child, parentsFirst, out);
  if (!parentsFirst) out.push_back(window);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
  // Classes are looked up by name only; an integer atom in place of the string makes creation
  // fail.
  if (!className || IS_INTRESOURCE(className)) return nullptr;
  const detail::ClassRecord* windowClass = detail::FindClass(className);
  if (!windowClass) return nullptr;
  bool child = (style & WS_CHILD) != 0;
  WindowRecord* parentRecord = model::Find(parent);
  // A parent that is being torn down takes no new windows, which keeps the list of handles
  // collected by DestroyWindow complete while its handlers run.
  if (parent && (!parentRecord || parentRecord->destroying)) return nullptr;
  if (child && !parentRecord) return nullptr;
  // A window that is neither child nor popup is an overlapped one, which has a caption even when
  // the caller did not ask for it.
  if (!child && (style & WS_POPUP) == 0) {
    style |= WS_CAPTION;
    exStyle |= WS_EX_WINDOWEDGE;
  }

  auto owned = std::make_unique<WindowRecord>();
  WindowRecord& record = *owned;
  record.handle = detail::ToHandle<HWND>(detail::NewHandle());
  record.className = windowClass->name;
  record.kind = windowClass->kind;
  record.procedure = windowClass->procedure;
  record.text = detail::TextOrEmpty(windowName);
  // The record starts hidden even if WS_VISIBLE was asked for. ShowWindow does nothing when the
  // state already matches, so the bit must be absent for the final call to mark the window for
  // painting and notify.
  record.style = style & ~WS_VISIBLE;
  record.exStyle = exStyle;
  record.instance = instance;
  record.classStyle = windowClass->style;
  record.background = windowClass->background;
  record.cursor = windowClass->cursor;
  record.icon = windowClass->icon;
  record.smallIcon = windowClass->smallIcon;
  PlaceNewWindow(record, x, y, width, height, child);
  if (child) {
    record.parent = parent;
    // For a child, the menu argument carries the control's numeric id instead of a menu handle.
    record.id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
  } else {
    // An owner is stored as a top-level window, so passing a control as parent makes the window
    // around it the owner.
    record.owner = TopLevelOf(parent);
    record.menu = menu ? menu : detail::MenuFromResource(windowClass->menuId);
  }
  if (record.kind == ControlKind::Combo) detail::SetUpCombo(record);
  // The dialog remembers the id of its default button; if several are created, the last one wins.
  if (record.kind == ControlKind::Button && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
      parentRecord && parentRecord->kind == ControlKind::Dialog) {
    parentRecord->dialog.defaultId = record.id;
  }

  HWND window = record.handle;
  // The record must be registered before the backend and the window procedure hear of the window,
  // since both are given just the handle. Moving the pointer leaves the record itself in place.
  detail::Get().windows[detail::HandleValue(window)] = std::move(owned);
  if (child) parentRecord->children.push_back(window);
  detail::Get().backend->Created(window);

  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.x = x;
  create.y = y;
  create.cx = width;
  create.cy = height;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  // Zero from WM_NCCREATE or -1 from WM_CREATE cancels creation. WM_CREATE is not sent once
  // WM_NCCREATE has refused.
  if (!SendMessage(window, WM_NCCREATE, 0, createParam) ||
      SendMessage(window, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  // A handler may have destroyed the window while still reporting success, so the handle is looked
  // up again.
  if (!model::Find(window)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
  return window;
}

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance,
                        param);
}

BOOL DestroyWindow(HWND window) {
  WindowRecord* record = model::Find(window);
  if (!record || record->destroying) return 0;
  for (HWND other : model::TopLevelWindows()) {
    WindowRecord* otherRecord = model::Find(other);
    if (otherRecord && otherRecord->owner == window) DestroyWindow(other);
  }
  record = model::Find(window);
  if (!record || record->destroying) return 0;

  std::vector<HWND> tree;
  CollectTree(window, true, tree);
  std::vector<HWND> childrenFirst;
  CollectTree(window, false, childrenFirst);
  for (HWND each : tree) model::Find(each)->destroying = true;
  detail::State& state = detail::Get();
  if (std::find(tree.begin(), tree.end(), state.focus) != tree.end()) state.focus = nullptr;
  record->style &= ~WS_VISIBLE;
  for (HWND each : tree) SendMessage(each, WM_DESTROY, 0, 0);
  for (HWND each : childrenFirst) {
    SendMessage(each, WM_NCDESTROY, 0, 0);
    // A modal loop running for a dialog that goes with its owner must end.
    if (WindowRecord* gone = model::Find(each); gone && gone->kind == ControlKind::Dialog) {
      gone->dialog.ended = true;
    }
    detail::Get().backend->Destroyed(each);
  }

  record = model::Find(window);
  if (!record) return 1;
  if (WindowRecord* parentRecord = model::Find(record->parent)) {
    auto& siblings = parentRecord->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
  }
  for (HWND each : tree) {
    WindowRecord* gone = model::Find(each);
    if (!gone) continue;
    if (gone->menu) DestroyMenu(gone->menu);
    state.windows.erase(detail::HandleValue(each));
  }
  std::erase_if(state.queue, [&](const MSG& message) {
    return std::find(tree.begin(), tree.end(), message.hwnd) != tree.end();
  });
  return 1;
}

BOOL IsWindow(HWND window) { return model::Find(window) != nullptr; }

// A child reports its parent and a popup its owner. An overlapped window reports null even when it
// has an owner.
HWND GetParent(HWND window) {
  WindowRecord* record = model::Find(window);
  if (!record) return nullptr;
  if (record->parent) return record->parent;
  return (record->style & WS_POPUP) ? record->owner : nullptr;
}

// Searches direct children only, in creation order, so the first of several with the same id is
// returned.
HWND GetDlgItem(HWND parent, int id) {
  WindowRecord* record = model::Find(parent);
  if (!record) return nullptr;
  for (HWND child : record->children) {
    if (model::Find(child)->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  WindowRecord* record = model::Find(window);
  return record && record->parent ? record->id : 0;
}

}  // namespace platform

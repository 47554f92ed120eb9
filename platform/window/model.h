#pragma once
// The records of the window model: every window's and control's state. They are the truth that
// backends show and that tests read. Read them freely; change them only through window.h,
// controls.h and the user-input entry points (user_input.h), which keep the notifications right.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/resources.h"
#include "platform/window/win_types.h"

namespace platform::model {

enum class ControlKind { None, Static, Button, Combo, Trackbar, ListView, TreeView, Dialog, ScrollRegion };

struct ComboState {
  std::vector<std::string> items;
  int selected = -1;
  int droppedHeight = 0;  // the height given at creation, which includes the dropped-down list
};

struct TrackbarState {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
  int pageSize = 20;
  int lineSize = 1;
  int tickFrequency = 1;
  HWND leftBuddy = nullptr;
  HWND rightBuddy = nullptr;
};

// A scroll region's vertical scroll bar, in pixels of its content.
struct ScrollRegionState {
  int contentHeight = 0;
  int offset = 0;     // how far the content is scrolled up; 0 to contentHeight - page
  int lineStep = 16;  // an arrow of the bar; a wheel notch is three
  int wheelRest = 0;  // wheel rotation short of a notch, kept for the next turn
  int trackPosition = 0;  // where the user holds the thumb
};

struct ListColumn {
  std::string heading;
  int width = 0;
};

struct ListRow {
  std::vector<std::string> texts;  // one per column, column 0 first
  UINT state = 0;                  // LVIS_* bits with the state image in 0xF000
};

struct ListViewState {
  DWORD extendedStyle = 0;
  std::vector<ListColumn> columns;
  std::vector<ListRow> rows;
};

struct TreeItem {
  std::string text;
  HTREEITEM parent = nullptr;
  std::vector<HTREEITEM> children;
  bool expanded = false;
};

struct TreeViewState {
  std::map<HTREEITEM, TreeItem> items;
  std::vector<HTREEITEM> roots;
  HTREEITEM caret = nullptr;
};

struct DialogState {
  DLGPROC procedure = nullptr;
  bool ended = false;
  INT_PTR result = 0;
  int defaultId = 1;  // IDOK unless a default push button says otherwise
};

struct WindowRecord {
  HWND handle = nullptr;
  std::string className;  // as registered or built in
  ControlKind kind = ControlKind::None;
  WNDPROC procedure = nullptr;
  std::string text;
  DWORD style = 0;  // WS_VISIBLE and WS_DISABLED carry visibility and enabled state
  DWORD exStyle = 0;
  RECT rect;  // outer rectangle: parent client coordinates for a child, screen ones otherwise
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;  // in creation order
  int id = 0;
  HMENU menu = nullptr;  // top-level windows
  HINSTANCE instance = nullptr;
  HFONT font = nullptr;  // null: the system's default font
  LONG_PTR userData = 0;
  bool redraw = true;
  bool needsPaint = false;
  bool destroying = false;
  UINT classStyle = 0;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;

  int check = 0;              // BUTTON: BST_CHECKED or BST_UNCHECKED
  HBITMAP image = nullptr;    // STATIC with SS_BITMAP
  ComboState combo;
  TrackbarState trackbar;
  ScrollRegionState scroll;
  ListViewState list;
  TreeViewState tree;
  DialogState dialog;

  bool visible() const;  // WS_VISIBLE of this window alone
  bool enabled() const;  // WS_DISABLED clear on this window alone
};

struct FontRecord {
  int height = 0;
  int width = 0;
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  DWORD charSet = 0;
  std::string face;
};

struct BitmapRecord {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width x height x 4, rows top first
};

struct MenuRecord {
  std::vector<MenuItemTemplate> items;
};

// Lookups return null for handles that never existed or are gone.
WindowRecord* Find(HWND window);
const FontRecord* FindFont(HFONT font);
const BitmapRecord* FindBitmap(HBITMAP bitmap);
const MenuRecord* FindMenu(HMENU menu);
const TreeItem* FindTreeItem(HWND tree, HTREEITEM item);
// The resource number a cursor or icon was loaded by (IDC_WAIT_NUMBER, 107, ...); 0 if unknown.
int CursorNumber(HCURSOR cursor);
int IconNumber(HICON icon);

// Windows without a parent, in creation order.
std::vector<HWND> TopLevelWindows();

// True when the user could act on the window: it and every parent are visible and enabled, none
// of them is being destroyed, and none is scrolled out of a scroll region (a control there must
// lie at least partly inside the region's client area to be clicked).
bool ReachableByUser(HWND window);
// The same without the place: a control the keyboard focus can move to, scrolled out or not.
bool FocusableByUser(HWND window);


// Forgets every window, queued message, quit request and GDI object, silently (no messages), so a
// test starts from nothing. Window classes and resources stay, as they do for a process.
void Reset();

}  // namespace platform::model

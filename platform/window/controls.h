#pragma once
// Typed helpers over the control messages (CB_*, TBM_*, LVM_*, TVM_*, BM_*, STM_*). Each is one
// SendMessage, so a program may use either form. Programmatic changes notify nobody.
#include <string>

#include "platform/window/window.h"

namespace platform {

namespace combo {
void ResetContent(HWND combo);
int AddString(HWND combo, const char* text);  // index of the new item; items keep insertion order
int GetCount(HWND combo);
int SetCurSel(HWND combo, int index);  // -1 clears the selection; CB_ERR for an index out of range
int GetCurSel(HWND combo);             // CB_ERR when nothing is selected
// Searches look at the items after `startAfter` to the end, then from the first, ignoring letter
// case; -1 searches from the first item. They return the index found or CB_ERR.
int FindString(HWND combo, int startAfter, const char* prefix);
int FindStringExact(HWND combo, int startAfter, const char* text);
// FindString, and the item found becomes the selection; nothing changes when none is found.
int SelectString(HWND combo, int startAfter, const char* prefix);
std::string GetItemText(HWND combo, int index);  // empty when out of range
}  // namespace combo

namespace trackbar {
void SetRange(HWND trackbar, int minimum, int maximum, bool redraw);
void SetPos(HWND trackbar, int position, bool redraw);  // clamped to the range
int GetPos(HWND trackbar);
int GetRangeMin(HWND trackbar);
int GetRangeMax(HWND trackbar);
int SetPageSize(HWND trackbar, int size);  // the previous size
int GetPageSize(HWND trackbar);
void SetTicFreq(HWND trackbar, int frequency);
// The left buddy is placed with its right edge at the trackbar's left edge, the right buddy with
// its left edge at the trackbar's right edge, both centred vertically. Returns the previous buddy.
HWND SetBuddy(HWND trackbar, bool left, HWND buddy);
HWND GetBuddy(HWND trackbar, bool left);
}  // namespace trackbar

// "ScrollRegion", a child window whose children scroll up and down under a vertical scroll bar:
// the user scrolls with the bar, the mouse wheel over it (three lines a notch) and by moving the
// keyboard focus to a control out of view. Commands, notifications and scroll messages of its
// controls go on to its parent, so they reach the program's window as if the controls were its
// own. Win32 has no such control; a program there would write this window procedure itself.
inline constexpr const char* SCROLL_REGION_CLASS = "ScrollRegion";
namespace scrollregion {
// The height of what the region holds; the bar shows while it is taller than the region. An
// offset past the new end scrolls back. Windows that are no region are left alone.
void SetContentHeight(HWND region, int height);
void SetLineStep(HWND region, int pixels);
// Scrolls the content up by `offset` pixels from its top, kept within what it holds; the
// children move by the difference.
void ScrollTo(HWND region, int offset);
}  // namespace scrollregion
// Sent by a scroll region to its parent as WM_NOTIFY when what it shows changed: it scrolled or
// was resized.
constexpr int SRN_VIEWCHANGED = -1901;
// How far a scroll region's content is scrolled (bar SB_VERT); 0 for any other window.
int GetScrollPos(HWND window, int bar);
// A scroll region's bar (SB_VERT) in pixels: nMin 0, nMax its content height - 1, nPage its
// height, nPos its offset, as far as fMask asks. FALSE for any other window or bar.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);

namespace listview {
DWORD SetExtendedStyle(HWND list, DWORD styles);  // replaces all extended styles; the previous ones
DWORD GetExtendedStyle(HWND list);
int InsertColumn(HWND list, int index, const char* heading, int width);
int InsertItem(HWND list, int row, const char* text);  // the new row's index; past the end appends
BOOL DeleteAllItems(HWND list);
int GetItemCount(HWND list);
BOOL SetItemState(HWND list, int row, UINT state, UINT mask);  // row -1: every row
UINT GetItemState(HWND list, int row, UINT mask);
// State image 1 is a clear check box, 2 a set one.
BOOL SetCheckState(HWND list, int row, bool checked);
bool GetCheckState(HWND list, int row);
int GetItemText(HWND list, int row, int column, char* buffer, int capacity);  // characters copied
}  // namespace listview

namespace treeview {
// `after` is TVI_FIRST, TVI_LAST or a sibling; a null or TVI_ROOT parent makes a root item.
HTREEITEM InsertItem(HWND tree, HTREEITEM parent, HTREEITEM after, const char* text);
BOOL Expand(HWND tree, HTREEITEM item, WPARAM action = TVE_EXPAND);
BOOL DeleteItem(HWND tree, HTREEITEM item);  // with its children; TVI_ROOT deletes all
BOOL DeleteAllItems(HWND tree);
int GetCount(HWND tree);
BOOL Select(HWND tree, HTREEITEM item);  // the caret item; null clears it
HTREEITEM GetSelection(HWND tree);
HTREEITEM GetRoot(HWND tree);
HTREEITEM GetParent(HWND tree, HTREEITEM item);
HTREEITEM GetChild(HWND tree, HTREEITEM item);
HTREEITEM GetNextSibling(HWND tree, HTREEITEM item);
bool IsExpanded(HWND tree, HTREEITEM item);
// Copies the item's text as GetWindowText does; false for an item that does not exist.
BOOL GetItemText(HWND tree, HTREEITEM item, char* buffer, int capacity);
}  // namespace treeview

namespace button {
int GetCheck(HWND button);  // BST_CHECKED or BST_UNCHECKED
void SetCheck(HWND button, int state);
}  // namespace button

namespace statics {
// Shows the bitmap (the control keeps only the handle); returns the previous one. Without
// SS_REALSIZECONTROL a bitmap control takes the bitmap's size; with it the picture is scaled.
HBITMAP SetImage(HWND control, HBITMAP bitmap);
HBITMAP GetImage(HWND control);
}  // namespace statics

// Sets the font of a control without asking it to redraw.
void SetFont(HWND window, HFONT font);

}  // namespace platform

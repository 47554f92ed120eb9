#pragma once
// What a user does, as calls into the model. Backends call these for real input; the headless
// test driver calls the same ones. Each updates the model first and then sends what Win32 sends,
// synchronously, to the control's parent. Each returns false, changing and sending nothing, when
// the window is gone, not of the right kind, hidden or disabled (itself or a parent), or the index
// or item does not exist.
#include "platform/window/win_types.h"

namespace platform::user {

// WM_COMMAND (id, CBN_SELCHANGE) when the selection changed; nothing when the item was selected.
bool PickComboItem(HWND combo, int index);

// BS_AUTOCHECKBOX toggles its check first; then WM_COMMAND (id, BN_CLICKED) to the parent.
bool ClickButton(HWND button);

// SS_NOTIFY statics send WM_COMMAND (id, STN_CLICKED) and then (id, STN_DBLCLK); others nothing.
bool DoubleClickStatic(HWND control);

// The thumb dragged to a position (clamped): WM_HSCROLL (TB_THUMBTRACK, position).
bool TrackbarDrag(HWND trackbar, int position);
// The thumb let go: WM_HSCROLL (TB_THUMBPOSITION, position), then (TB_ENDTRACK, 0).
bool TrackbarRelease(HWND trackbar);
// A key on the trackbar: left/up line up, right/down line down, Page Up/Down by the page size,
// Home and End to the ends; WM_HSCROLL with that code, then (TB_ENDTRACK, 0) as the key goes up.
bool TrackbarKey(HWND trackbar, int virtualKey);

// A click in the trackbar's channel beside the thumb: Win32 moves it one page towards the click
// (it does not jump there): WM_HSCROLL (TB_PAGEUP or TB_PAGEDOWN), then (TB_ENDTRACK, 0).
bool TrackbarChannelClick(HWND trackbar, bool towardsMaximum);

// A scroll region's bar (shown only while its content is taller than it): WM_VSCROLL (code)
// with the thumb's place for SB_THUMBTRACK and SB_THUMBPOSITION, then (SB_ENDSCROLL) unless the
// thumb is still held.
bool ScrollBar(HWND region, WORD code, int thumbPosition = 0);
// The keyboard focus moved to a control (Tab, or a click on it): SetFocus, which scrolls it into
// view. A control scrolled out of view can be reached this way.
bool MoveFocus(HWND window);

// A list row's check box set or cleared (lists with LVS_EX_CHECKBOXES): WM_NOTIFY
// LVN_ITEMCHANGING (a nonzero answer keeps the old state) and then LVN_ITEMCHANGED with
// LVIF_STATE, the old and the new state. Nothing when the box already shows that state.
bool SetListCheck(HWND list, int row, bool checked);

// An item clicked: when it is not the caret item, WM_NOTIFY TVN_SELCHANGING (a nonzero answer
// keeps the old one) and TVN_SELCHANGED (TVC_BYMOUSE, old and new item).
bool SelectTreeItem(HWND tree, HTREEITEM item);
// SelectTreeItem, then WM_NOTIFY NM_DBLCLK.
bool DoubleClickTreeItem(HWND tree, HTREEITEM item);

// A character typed into a window, posted as WM_SYSCHAR (with the Alt bit) or WM_CHAR.
bool TypeChar(HWND window, char character, bool alt);

// A menu bar command: posted WM_COMMAND (commandId, 0) when the window's menu has that item.
bool ChooseMenuItem(HWND window, int commandId);

// The close box (windows with WS_SYSMENU): WM_SYSCOMMAND SC_CLOSE, which default processing turns
// into WM_CLOSE; a dialog answers WM_CLOSE with IDCANCEL.
bool CloseWindow(HWND window);

// The window manager moved a top-level window (the user dragged its caption): its outer rectangle
// takes the new top-left corner, so that what is placed by it later (a dialog it owns) lands there.
// Nothing is sent, as the programs leave WM_MOVE to default processing.
bool MoveTopLevelWindow(HWND window, int x, int y);

// The user resized a top-level window (WS_THICKFRAME) to a client area of that size: its outer
// rectangle grows or shrinks to match, and WM_SIZE (SIZE_RESTORED, width and height) is sent.
// Nothing happens when the size is the one it has.
bool ResizeTopLevelWindow(HWND window, int clientWidth, int clientHeight);

// The pointer in a window's client area: a button went down or up (WM_LBUTTONDOWN, ...,
// WM_MBUTTONUP) or it moved (WM_MOUSEMOVE), sent with the MK_* state `keys` and the point in
// lParam; or a wheel turned by `delta` (WHEEL_DELTA a notch, away from the user positive).
bool Pointer(HWND window, UINT message, int x, int y, WPARAM keys);
bool Wheel(HWND window, int delta, int x, int y, WPARAM keys);
// A key pressed while the window has the focus: WM_KEYDOWN (virtual key) is posted.
bool KeyDown(HWND window, int virtualKey);

// The display needs the window drawn again (it was uncovered, or shown): WM_PAINT is delivered
// from the queue, as after InvalidateRect, without telling the backend back.
bool Exposed(HWND window);

// Enter or Escape in a dialog: WM_COMMAND of the default button (Enter) or IDCANCEL (Escape).
bool DialogKey(HWND dialog, int virtualKey);

}  // namespace platform::user

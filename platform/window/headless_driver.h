#pragma once
// Drives the window system in tests as a user would, and reads back what a user would see.
//
//   platform::HeadlessDriver driver;            // fresh model, headless backend
//   HWND main = CreateMainWindow();             // the program's own start-up code
//   driver.ScriptMessageBoxAnswers({platform::IDYES});
//   driver.PickComboItem(driver.FindChildById(main, 498), 1);   // sends CBN_SELCHANGE
//   driver.PressAccelerator(main, '?');        // posts Alt+'?'
//   driver.Pump(accelerators);                 // runs it through the accelerator table
//   EXPECT_EQ(driver.ShownMessageBoxes().at(0).caption, "...");
//
// Only one driver exists at a time. Its constructor forgets every window, queued message, quit
// request and GDI object of earlier tests (classes and resources stay). User actions return false
// and do nothing when the control is missing, hidden, disabled or the index does not exist.
// Notifications are sent synchronously, so a program's handler has run when an action returns;
// posted messages (menus, accelerators, WM_PREVIEW_CLOSED-like messages) wait for Pump.
#include <functional>
#include <string>
#include <vector>

#include "platform/window/headless_backend.h"
#include "platform/window/win_types.h"

namespace platform {

class HeadlessDriver {
 public:
  HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Acting as the user.
  bool PickComboItem(HWND combo, int index);
  bool ClickButton(HWND button);
  bool DoubleClickBitmap(HWND control);
  // Drag the thumb to a position (clamped): thumb track 5, thumb position 4, end 8.
  bool DragTrackbar(HWND trackbar, int position);
  // A key press and release on a trackbar: VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT,
  // VK_HOME, VK_END.
  bool KeyTrackbar(HWND trackbar, int virtualKey);
  // A click in the channel beside the thumb, on its maximum's side or on its minimum's.
  bool ClickTrackbarChannel(HWND trackbar, bool towardsMaximum);
  // A scroll region's bar: a code (SB_LINEDOWN, SB_PAGEUP, SB_BOTTOM, ...) as a click on the bar
  // gives, or the thumb dragged to a place (track, position, end).
  bool ScrollBar(HWND region, WORD code);
  bool DragScrollThumb(HWND region, int position);
  // The keyboard focus moved to a control, as Tab or a click in the display moves it.
  bool MoveFocus(HWND window);
  // A character typed into the window that has the focus; posted (Pump runs it).
  bool TypeChar(char character);
  bool TickListRow(HWND list, int row, bool checked);
  bool SelectTreeItem(HWND tree, HTREEITEM item);
  bool DoubleClickTree(HWND tree, HTREEITEM item);
  // Alt + character typed into the window (posted; Pump with the accelerator table acts on it).
  bool PressAccelerator(HWND window, char character);
  bool ChooseMenuItem(HWND window, int commandId);
  bool CloseWindow(HWND window);
  // The caption dragged: a top-level window's outer top-left corner moves to (x, y).
  bool DragWindow(HWND window, int x, int y);
  // The window's frame dragged so that its client area has that size (WM_SIZE follows).
  bool ResizeWindow(HWND window, int clientWidth, int clientHeight);
  // A drag in a window's client area with the left (WM_LBUTTONDOWN) or middle (WM_MBUTTONDOWN)
  // button: down at `from`, moves in `steps` equal steps, up at `to`. `keys` adds MK_SHIFT or
  // MK_CONTROL held all along.
  bool DragPointer(HWND window, UINT buttonDown, POINT from, POINT to, int steps = 4, WPARAM keys = 0);
  // The wheel turned by whole notches (positive: away from the user) over the client area's centre.
  bool TurnWheel(HWND window, int notches);
  // A key pressed in the window (posted: Pump acts on it).
  bool PressKey(HWND window, int virtualKey);
  // Held keys as platform/keys.h reports them (e.g. VK_CONTROL while clicking).
  void HoldKey(int virtualKey, bool down);

  // Runs every posted message (and pending paint) without waiting, each first offered to the
  // accelerator table when one is given, as a program's loop does. Stops at WM_QUIT, and after
  // 100000 messages so that a handler that keeps posting cannot hang a test. Returns the number
  // of messages handled.
  int Pump(HACCEL accelerators = nullptr);
  bool QuitReceived() const { return quitReceived; }
  int QuitCode() const { return quitCode; }

  // Steps a program's own message loop runs whenever it waits for input, one per wait; with none
  // left, open top-level windows are closed (see headless_backend.h).
  void WhenIdle(std::vector<std::function<void()>> steps);

  // Answers of the next message boxes (IDOK, IDYES, IDNO, ...) and ends of the next dialogs.
  void ScriptMessageBoxAnswers(std::vector<int> answers);
  void ScriptDialogActions(std::vector<DialogAction> actions);
  // What the user does while the next message box is up, before answering it.
  void WhileMessageBoxShown(std::function<void()> step);
  const std::vector<ShownMessageBox>& ShownMessageBoxes() const;
  const std::vector<ShownDialog>& ShownDialogs() const;

  // Reading back.
  HWND FindChildById(HWND parent, int id) const;  // direct children
  HWND FindChildByText(HWND parent, const std::string& text) const;
  std::vector<HWND> Children(HWND parent) const;
  std::vector<HWND> TopLevelWindows() const;
  std::string ClassName(HWND window) const;
  std::string Text(HWND window) const;
  RECT Rect(HWND window) const;  // parent client coordinates for children, screen for others
  RECT ClientRect(HWND window) const;
  bool Visible(HWND window) const;  // it and its parents
  bool Enabled(HWND window) const;  // it alone, as IsWindowEnabled
  std::vector<std::string> ComboItems(HWND combo) const;
  int ComboSelection(HWND combo) const;
  int TrackbarPosition(HWND trackbar) const;
  int ScrollPosition(HWND region) const;
  HWND Focus() const;
  std::vector<std::string> ListRowTexts(HWND list) const;  // column 0
  bool ListRowChecked(HWND list, int row) const;           // state image 2
  std::string TreeItemText(HWND tree, HTREEITEM item) const;
  std::vector<HTREEITEM> TreeChildren(HWND tree, HTREEITEM parent) const;  // null: roots
  // The item reached by following texts from a root, e.g. {"Body", "Color", "ink.dds"}.
  HTREEITEM FindTreeItem(HWND tree, const std::vector<std::string>& path) const;
  bool TreeItemExpanded(HWND tree, HTREEITEM item) const;
  HTREEITEM TreeSelection(HWND tree) const;
  HBITMAP Image(HWND control) const;
  HCURSOR Cursor() const;

 private:
  HeadlessBackend* backend;
  bool quitReceived = false;
  int quitCode = 0;
};

}  // namespace platform

#pragma once
// The display side of the window system. The model (model.h) is the truth; a backend mirrors it
// and turns what the user does into calls of user_input.h, which update the model and send what
// Win32 would send. The headless backend is the default; a display backend registers a factory
// and StartWindowSystem picks it when a display is there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/window/win_types.h"

namespace platform {

// What changed in a window, told after the model has changed. `detail` is given where it says so.
enum class WindowChange {
  Moved,        // rect
  Visibility,   // WS_VISIBLE
  Enabled,      // WS_DISABLED
  Text,         // text
  Style,        // style or exStyle (list view: its extended styles)
  Font,         // font
  Menu,         // menu bar
  Redraw,       // redraw turned off or on
  Invalidated,  // needs repainting
  Check,        // button check
  Image,        // static bitmap
  ItemsReset,   // combo, list or tree emptied
  ItemAdded,    // detail: combo or list row index, tree item handle
  ItemRemoved,  // detail: combo or list row index, tree item handle (children went with it)
  ItemChanged,  // detail: list row index (state or text), tree item handle (text or expanded)
  Columns,      // list columns
  Selection,    // combo selection, tree caret item
  Position,     // trackbar position
  Range,        // trackbar range, page size, tick frequency
  Buddies,      // trackbar buddies (the buddies themselves are Moved)
  ScrollBar,    // scroll region: content height, page or offset (its children are Moved)
  Focus,        // the window got the keyboard focus
  ZOrder,       // a child's place among its siblings
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Told when a window's record is complete, before WM_CREATE (so children come after parents).
  virtual void Created(HWND window) { (void)window; }
  // Told children first, while the record still exists.
  virtual void Destroyed(HWND window) { (void)window; }
  virtual void Changed(HWND window, WindowChange change, std::intptr_t detail) {
    (void)window, (void)change, (void)detail;
  }
  virtual void CursorChanged(HCURSOR cursor) { (void)cursor; }
  // A message was posted; a backend that waits in its own event loop wakes up.
  virtual void Posted() {}

  // The queue is empty inside GetMessage: wait until user input has been fed in (or a message
  // posted). False when no input will ever come; GetMessage then ends the loop with WM_QUIT 0.
  virtual bool WaitForInput() = 0;
  // Runs a modal dialog: returns once model::Find(dialog)->dialog.ended is true. EndDialog sets
  // it and then hides the dialog (a Visibility change); the dialog is destroyed after the return.
  virtual void RunModal(HWND dialog) = 0;
  // Shows a message box and returns the button chosen.
  virtual int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                             UINT type) = 0;

  // GL surfaces of CS_OWNDC windows (gl_surface.h): none without a display.
  virtual bool MakeGLCurrent(HWND window) {
    (void)window;
    return false;
  }
  virtual void SwapGLBuffers(HWND window) { (void)window; }

  // The screen's pixels per logical inch (GetDeviceCaps LOGPIXELSX/Y).
  virtual int PixelsPerInch() const { return 96; }
  // GetSystemMetrics; the default gives the classic frame and caption sizes.
  virtual int SystemMetric(int index) const;
};

// The backend in use (headless until another is installed).
Backend& CurrentBackend();
void InstallBackend(std::unique_ptr<Backend> backend);

// A display backend registers its factory; the factory returns null when it cannot initialise.
void SetDisplayBackendFactory(std::function<std::unique_ptr<Backend>()> factory);

enum class BackendKind { Headless, Display };
// Called once by a program at start: the display backend when DISPLAY or WAYLAND_DISPLAY is set
// and the factory gives one, otherwise headless.
BackendKind StartWindowSystem();

// The default answer of a message box type: its default button (MB_DEFBUTTON*).
int DefaultMessageBoxAnswer(UINT type);
// Whether the box has a button with that answer.
bool IsMessageBoxAnswer(UINT type, int answer);
// "OK", "OK Cancel", "Yes No", "Yes No Cancel"; and "error", "question", "exclamation",
// "information" or "" for the icon: for logs and the headless report.
std::string MessageBoxButtonsName(UINT type);
std::string MessageBoxIconName(UINT type);

}  // namespace platform

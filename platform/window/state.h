#pragma once
// Inside the window system: the one process-wide state behind model.h, and small shared helpers.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/backend.h"
#include "platform/window/model.h"
#include "platform/window/win_constants.h"

namespace platform::detail {

struct ClassRecord {
  std::string name;
  model::ControlKind kind = model::ControlKind::None;
  WNDPROC procedure = nullptr;
  UINT style = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  int menuId = -1;
};

struct State {
  std::uintptr_t lastHandle = 0x10000;
  // Keyed by handle value, so iteration follows creation order.
  std::map<std::uintptr_t, std::unique_ptr<model::WindowRecord>> windows;
  std::map<std::string, ClassRecord> classes;  // by lower-case name
  std::deque<MSG> queue;
  bool quitPosted = false;
  int quitCode = 0;
  std::map<std::uintptr_t, model::FontRecord> fonts;
  std::map<std::uintptr_t, model::BitmapRecord> bitmaps;
  std::map<std::uintptr_t, model::MenuRecord> menus;
  std::map<std::uintptr_t, std::vector<ACCEL>> accelerators;
  std::map<std::uintptr_t, HWND> deviceContexts;
  std::map<int, std::uintptr_t> systemCursors;  // by cursor number
  std::map<int, std::uintptr_t> icons;          // by icon number
  HCURSOR cursor = nullptr;
  HWND focus = nullptr;
  std::unique_ptr<Backend> backend;
};

State& Get();

// A handle value never handed out before.
std::uintptr_t NewHandle();
template <typename Handle>
Handle ToHandle(std::uintptr_t value) {
  return reinterpret_cast<Handle>(value);
}
template <typename Handle>
std::uintptr_t HandleValue(Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

void Notify(HWND window, WindowChange change, std::intptr_t detail = 0);

// Copies as Win32 text getters do; a null or empty buffer gets nothing. A text cut to the buffer
// is cut before a character, never inside one, so it stays UTF-8.
int CopyText(const std::string& text, char* buffer, int capacity);
// Letter case folded for the controls' searches: ASCII letters only.
std::string AsciiLower(const std::string& text);
std::string TextOrEmpty(const char* text);

// Sends WM_COMMAND (control id, code) from a control to its parent.
void NotifyParentCommand(HWND control, WORD code);
// Sends WM_NOTIFY with the header filled in from the control; returns the parent's answer.
LRESULT NotifyParent(HWND control, NMHDR& header, int code);

// The built-in class procedures.
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TreeViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollRegionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Kind-specific set-up of a new control's record (sizes, defaults).
void SetUpCombo(model::WindowRecord& record);

// A scroll region keeps its page and offset when it is resized.
void FitScrollRegion(HWND region);
// Scrolls every scroll region around the window so that the window is inside it.
void ScrollIntoView(HWND window);

// Trackbar buddies follow the trackbar when it moves.
void PlaceTrackbarBuddies(HWND trackbar);
// A static bitmap without SS_REALSIZECONTROL takes its bitmap's size.
void FitStaticToImage(HWND control);

const ClassRecord* FindClass(const std::string& name);
// The menu bar copied from resource `id`; null when there is none.
HMENU MenuFromResource(int id);

constexpr const char* kDialogClassName = "#32770";

}  // namespace platform::detail

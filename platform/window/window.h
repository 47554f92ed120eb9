#pragma once
// The window system the programs use: window classes, windows, the message queue, default
// processing, menus, dialogs, message boxes, cursors, fonts, device contexts, bitmaps and system
// metrics, with Win32's names and behaviour. All state lives in the window model
// (platform/window/model.h); a backend (platform/window/backend.h) shows it and feeds user input.
// Texts are the program's narrow strings; the display converts them (platform/text.h).
#include <cstdint>

#include "platform/window/resources.h"
#include "platform/window/win_constants.h"
#include "platform/window/win_types.h"

namespace platform {

// The one module of the process.
HINSTANCE GetModuleHandle(const char* moduleName);

// Window classes. Class names compare without regard to letter case. Registering a name that
// exists fails with 0 and leaves the first registration in place.
ATOM RegisterClassEx(const WNDCLASSEX* windowClass);

// Windows. For a child window (WS_CHILD) `menu` carries the control id and `parent` must exist;
// for a top-level window `parent` is its owner and `menu` its menu bar (else the class menu).
// The built-in classes are "STATIC", "BUTTON", "ComboBox", "msctls_trackbar32", "SysListView32"
// and "SysTreeView32". Sizes are outer sizes; children are placed in the parent's client area.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param);
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Destroys owned windows first, then sends WM_DESTROY to the window and then to its children,
// parents before children, and WM_NCDESTROY children first. Pending posted messages for them go.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);

BOOL ShowWindow(HWND window, int showCommand);  // the previous visibility
BOOL UpdateWindow(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);     // nonzero when it was disabled before
BOOL IsWindowVisible(HWND window);               // it and all its parents are visible
BOOL IsWindowEnabled(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Moves and sizes as MoveWindow does, unless SWP_NOMOVE / SWP_NOSIZE, and, unless SWP_NOZORDER,
// puts a child after `insertAfter` among its siblings (HWND_TOP: first, HWND_BOTTOM: last), which
// is also where Tab reaches it. Fails when `insertAfter` is no sibling. Top-level windows keep
// their order.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Grows a client rectangle to the outer rectangle a window of that style has (frames from
// GetSystemMetrics, caption, menu bar, edges). CreateWindowEx adds WS_CAPTION to every top-level
// window that is not a pop-up, as Win32 does.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// The keyboard focus. SetFocus sends WM_KILLFOCUS to the window losing it and WM_SETFOCUS to the
// one getting it, scrolls a control out of view in a scroll region into view, and returns the
// window that had it. A window that is destroyed takes the focus with it: nobody has it then.
HWND SetFocus(HWND window);
HWND GetFocus();

BOOL SetWindowText(HWND window, const char* text);
// Copies at most capacity - 1 characters and a terminating zero; returns the number copied.
int GetWindowText(HWND window, char* buffer, int capacity);
int GetWindowTextLength(HWND window);

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);  // the previous value
LONG_PTR GetWindowLongPtr(HWND window, int index);

// Messages. SendMessage calls the window procedure at once; PostMessage queues.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits until a message arrives (the backend supplies input); 0 for WM_QUIT, whose wParam is the
// exit code. Window and range filters are not supported: pass null and 0.
BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlag);
// Input arrives as characters already, so nothing is generated; true for key-down messages.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Accelerators: a character entry (no FVIRTKEY) matches WM_CHAR or WM_SYSCHAR of that character,
// with FALT matching the Alt bit of lParam; a virtual-key entry matches WM_KEYDOWN or
// WM_SYSKEYDOWN with the Shift, Control and Alt states of platform/keys.h. A match sends
// WM_COMMAND (command id, 1) to `window` and returns 1.
HACCEL LoadAccelerators(HINSTANCE instance, const char* tableName);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
int TranslateAccelerator(HWND window, HACCEL table, const MSG* message);

// Menus (built from resources.h templates).
HMENU LoadMenu(HINSTANCE instance, const char* menuName);
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
BOOL DestroyMenu(HMENU menu);

// Modal dialogs from a resources.h template. The dialog runs until its procedure calls EndDialog;
// the owner is disabled meanwhile. Returns EndDialog's result, or -1 when it cannot be created.
INT_PTR DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                       LPARAM initParam);
INT_PTR DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
BOOL EndDialog(HWND dialog, INT_PTR result);

// A modal message box; returns the button chosen (IDOK, IDYES, ...). A null caption is "Error".
// The owner is disabled while the box is up.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Resources of resources.h.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int capacity);
HICON LoadIcon(HINSTANCE instance, const char* iconName);

// Cursors: the system cursors are loaded with a null instance; SetCursor returns the previous one.
HCURSOR LoadCursor(HINSTANCE instance, const char* cursorName);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Fonts, device contexts, bitmaps.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outputPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName);
HDC GetDC(HWND window);  // null window: the screen
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
int GetDeviceCaps(HDC dc, int index);
// A bitmap of width x height pixels, 4 bytes each (red, green, blue, alpha), rows top first.
HBITMAP CreateBitmapFromRgba(HDC dc, int width, int height, const std::uint8_t* rgba);
BOOL DeleteObject(HGDIOBJ object);  // fonts and bitmaps

int GetSystemMetrics(int index);
// a x b / c rounded half away from zero; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);

// The built-in controls need no initialisation; kept so the programs' start-up reads as written.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

}  // namespace platform

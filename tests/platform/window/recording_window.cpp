#include "recording_window.h"

using namespace platform;

namespace window_tests {

namespace {

constexpr const char* kClassName = "RecordingWindow";
LRESULT notifyAnswer = 0;

bool Recorded(UINT message) {
  return message == WM_COMMAND || message == WM_NOTIFY || message == WM_HSCROLL ||
         message == WM_VSCROLL || message == WM_DESTROY || message == WM_NCDESTROY ||
         message == WM_CLOSE || message == WM_CREATE || message == WM_CHAR ||
         message == WM_SYSCHAR || message == WM_SIZE || message == WM_KEYDOWN ||
         (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) || message >= WM_USER;
}

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Recorded(message)) {
    Received received;
    received.window = window;
    received.message = message;
    received.wParam = wParam;
    received.lParam = lParam;
    if (message == WM_NOTIFY) {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      received.notifyCode = header->code;
      // The code tells which larger structure starts with this header. Casting for another code
      // could read past the end of what the sender passed.
      if (header->code == LVN_ITEMCHANGED || header->code == LVN_ITEMCHANGING) {
        received.list = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      }
      if (header->code == TVN_SELCHANGED || header->code == TVN_SELCHANGING) {
        received.tree = *reinterpret_cast<const NMTREEVIEW*>(lParam);
      }
    }
    Log().push_back(received);
  }
  if (message == WM_NOTIFY) return notifyAnswer;
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

std::vector<Received> Messages(UINT message) {
  std::vector<Received> matching;
  for (const Received& received : Log()) {
    if (received.message == message) matching.push_back(received);
  }
  return matching;
}

void SetNotifyAnswer(LRESULT answer) { notifyAnswer = answer; }

HWND CreateRecordingWindow(const char* title, DWORD style, HWND owner) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.hInstance = GetModuleHandle(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassEx(&windowClass);  // fails harmlessly after the first time
  notifyAnswer = 0;
  HWND window = CreateWindowEx(0, kClassName, title, style | WS_VISIBLE, 10, 10, 730, 550, owner,
                               nullptr, GetModuleHandle(nullptr), nullptr);
  // Creation itself logs WM_CREATE, so the log is cleared after it and not before.
  Log().clear();
  return window;
}

HWND CreateChild(HWND parent, const char* className, const char* text, DWORD style, int x, int y,
                 int width, int height, int id) {
  // For a child window the menu parameter carries the control id, which comes back in WM_COMMAND
  // and in idFrom.
  return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        GetModuleHandle(nullptr), nullptr);
}

}  // namespace window_tests

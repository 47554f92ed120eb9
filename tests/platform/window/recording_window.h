#pragma once
// A top-level window that records what reaches its procedure: commands, notifications, scrolls,
// destroys and posted test messages, with notification structures copied out while valid.
#include <vector>

#include "platform/window/headless_driver.h"
#include "platform/window/window.h"

namespace window_tests {

struct Received {
  platform::HWND window = nullptr;
  platform::UINT message = 0;
  platform::WPARAM wParam = 0;
  platform::LPARAM lParam = 0;
  int notifyCode = 0;  // WM_NOTIFY
  platform::NMLISTVIEW list;
  platform::NMTREEVIEW tree;
};

// Messages of interest, in arrival order, for every window of the recording class.
std::vector<Received>& Log();
// The recorded messages with this number.
std::vector<Received> Messages(platform::UINT message);

// Answers WM_NOTIFY with this value (a nonzero answer vetoes *CHANGING notifications).
void SetNotifyAnswer(platform::LRESULT answer);

// Registers the class once and creates a visible window of it; clears the log.
platform::HWND CreateRecordingWindow(const char* title = "Recorder",
                                     platform::DWORD style = platform::WS_OVERLAPPEDWINDOW,
                                     platform::HWND owner = nullptr);

// Creates a visible child control of the recording window.
platform::HWND CreateChild(platform::HWND parent, const char* className, const char* text,
                           platform::DWORD style, int x, int y, int width, int height, int id);

}  // namespace window_tests

// Sending, posting and retrieving messages: one queue for the one thread.
#include <utility>

#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// The next message without waiting: posted ones first, then the quit request, then a paint.
bool NextMessage(MSG* message, bool remove) {
  detail::State& state = detail::Get();
  if (!state.queue.empty()) {
    *message = state.queue.front();
    if (remove) state.queue.pop_front();
    return true;
  }
  if (state.quitPosted) {
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0, 0, {}};
    if (remove) state.quitPosted = false;
    return true;
  }
  // The search goes on after the window painted last and wraps, so painting every one of many
  // new windows takes time in proportion to their number, not to its square.
  static std::uintptr_t paintedLast = 0;
  const auto after = state.windows.upper_bound(paintedLast);
  for (auto part : {std::pair{after, state.windows.end()}, std::pair{state.windows.begin(), after}}) {
    for (auto at = part.first; at != part.second; ++at) {
      model::WindowRecord& record = *at->second;
      if (record.needsPaint && !record.destroying && IsWindowVisible(record.handle)) {
        *message = MSG{record.handle, WM_PAINT, 0, 0, 0, {}};
        // Delivered once per invalidation, so a handler that does not validate cannot spin.
        if (remove) {
          record.needsPaint = false;
          paintedLast = at->first;
        }
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// Calls the procedure directly, ahead of anything queued. The record is not touched after the
// call, because the procedure may destroy the window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  model::WindowRecord* record = model::Find(window);
  if (!record || !record->procedure) return 0;
  return record->procedure(window, message, wParam, lParam);
}

// A null window is allowed: the message reaches the loop, but DispatchMessage drops it.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !model::Find(window)) return 0;
  detail::State& state = detail::Get();
  state.queue.push_back(MSG{window, message, wParam, lParam, 0, {}});
  state.backend->Posted();
  return 1;
}

void PostQuitMessage(int exitCode) {
  detail::State& state = detail::Get();
  state.quitPosted = true;
  state.quitCode = exitCode;
  state.backend->Posted();
}

// The window and range arguments are ignored, so nothing is filtered.
BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
  if (!message) return -1;
  for (;;) {
    if (NextMessage(message, true)) return message->message != WM_QUIT;
    // True means something may have arrived, so the queue is looked at again; false ends the loop
    // with exit code 0.
    if (!detail::Get().backend->WaitForInput()) {
      *message = MSG{nullptr, WM_QUIT, 0, 0, 0, {}};
      return 0;
    }
  }
}

// WM_QUIT also returns nonzero here, so the caller must test for it.
BOOL PeekMessage(MSG* message, HWND, UINT, UINT, UINT removeFlag) {
  if (!message) return 0;
  return NextMessage(message, (removeFlag & PM_REMOVE) != 0);
}

// Only reports whether this is a key press; no character message is queued.
BOOL TranslateMessage(const MSG* message) {
  return message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN);
}

// A window destroyed since the message was posted is no problem: SendMessage finds no record and
// returns 0.
LRESULT DispatchMessage(const MSG* message) {
  if (!message || !message->hwnd) return 0;
  return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

}  // namespace platform

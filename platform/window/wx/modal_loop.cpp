/*
 * Drains the message queue and waits for input only once it is empty, testing `finished` before
 * each step; WM_QUIT or a false WaitForInput ends it early.
 */
#include "platform/window/wx/modal_loop.h"

#include "platform/window/backend.h"
#include "platform/window/window.h"

namespace platform::wx {

void RunModalLoop(const std::function<bool()>& finished) {
  while (!finished()) {
    MSG message;
    if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      DispatchMessage(&message);
    } else if (!CurrentBackend().WaitForInput()) {
      return;
    }
  }
}

}  // namespace platform::wx

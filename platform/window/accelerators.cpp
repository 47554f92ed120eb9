// Accelerator tables: key strokes turned into commands before a message is dispatched.
#include "platform/keys.h"
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

bool KeyIsDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// Alt is taken from the message itself, Shift and Control from the key state at the time of the
// call.
bool Matches(const ACCEL& entry, const MSG& message) {
  bool altDown = (message.lParam & KF_ALTDOWN_LPARAM) != 0;
  bool wantsAlt = (entry.fVirt & FALT) != 0;
  if (entry.fVirt & FVIRTKEY) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    // Modifiers must agree both ways: an entry for Ctrl+S does not fire while Shift is also down.
    return message.wParam == entry.key && wantsAlt == altDown &&
           ((entry.fVirt & FSHIFT) != 0) == KeyIsDown(VK_SHIFT) &&
           ((entry.fVirt & FCONTROL) != 0) == KeyIsDown(VK_CONTROL);
  }
  // Character entries compare the exact code, so 'a' does not match 'A', and their Shift and
  // Control flags are ignored.
  if (message.message != WM_CHAR && message.message != WM_SYSCHAR) return false;
  return message.wParam == entry.key && wantsAlt == altDown;
}

}  // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  std::uintptr_t handle = detail::NewHandle();
  // The entries are copied, so the caller's array need not outlive this call.
  detail::Get().accelerators[handle] = std::vector<ACCEL>(entries, entries + count);
  return detail::ToHandle<HACCEL>(handle);
}

int TranslateAccelerator(HWND window, HACCEL table, const MSG* message) {
  if (!message || !model::Find(window)) return 0;
  auto& tables = detail::Get().accelerators;
  auto found = tables.find(detail::HandleValue(table));
  if (found == tables.end()) return 0;
  for (const ACCEL& entry : found->second) {
    if (Matches(entry, *message)) {
      // The first matching entry wins. The 1 in the high word marks the command as coming from an
      // accelerator, and the handler's result does not affect the return value.
      SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
      return 1;
    }
  }
  return 0;
}

}  // namespace platform

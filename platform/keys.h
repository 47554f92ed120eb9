#pragma once
#include <functional>

namespace platform {

constexpr int VK_CONTROL = 0x11;

// Win32's key state: the high bit is set while the key is down.
short GetKeyState(int virtualKey);

// The backend that knows the real keyboard installs its query here; the headless default reads
// the states set with SetKeyDown.
void SetKeyStateSource(std::function<bool(int virtualKey)> isDown);
void SetKeyDown(int virtualKey, bool down);

}  // namespace platform

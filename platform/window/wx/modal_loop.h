#pragma once
// The message loop a Win32 modal window runs while it is up.
#include <functional>

namespace platform::wx {

// Dispatches posted messages and waits for input until `finished` says so. A quit message ends
// it early and is posted again for the outer loop, as Win32's modal loops do.
void RunModalLoop(const std::function<bool()>& finished);

}  // namespace platform::wx

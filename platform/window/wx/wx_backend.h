#pragma once
// The display backend: the window model shown with wxWidgets 3.2 on GTK 3.

namespace platform {

// Lets StartWindowSystem use the wx backend when a display is there. Call before it.
void RegisterWxBackend();

}  // namespace platform

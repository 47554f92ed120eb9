#pragma once
// OpenGL drawing in the windows of a class registered with CS_OWNDC. On a display each such window
// gets a GL surface and a context of its own (OpenGL 3.3 core where the driver offers it, else
// 2.1); without a display there is none, and the program keeps what it would draw all the same.
#include "platform/window/win_types.h"

namespace platform {

// Makes the window's context current, for drawing while handling WM_PAINT: false when the window
// has no GL surface (no display, not shown, or no driver).
bool MakeGLCurrent(HWND window);
// Puts what was drawn on the screen.
void SwapGLBuffers(HWND window);

}  // namespace platform

#pragma once

namespace platform::wx {

// GTK's theme gives buttons, combo boxes and sliders a natural height of 34 pixels, more than
// the 20 to 25 pixel rows of Win32 layouts leave them (combo boxes 30 pixels apart overlap, a
// slider in 20 pixels loses its thumb). A style sheet for the whole screen takes the padding
// down to what those rows hold. Call once GTK is up; does nothing when GTK cannot be reached.
void FitGtkStyleToWin32Sizes();

}  // namespace platform::wx

#pragma once
// The few GTK calls the backend makes beyond wx, looked up in the GTK that wx has loaded (GTK's
// development headers are not part of the build). Each does nothing when GTK cannot be reached.
class wxTopLevelWindow;
class wxWindow;

namespace platform::wx {

// GTK's theme gives buttons, combo boxes and sliders a natural height of 34 pixels, more than
// the 20 to 25 pixel rows of Win32 layouts leave them (combo boxes 30 pixels apart overlap, a
// slider in 20 pixels loses its thumb). A style sheet for the whole screen takes the padding
// down to what those rows hold. Call once GTK is up.
void FitGtkStyleToWin32Sizes();

// A modal window takes all input of the program while it is up, as a Win32 modal loop does to
// the windows it disables; the others keep their look, as on Win32.
void SetModal(wxTopLevelWindow* window, bool modal);

// Where the middle of a slider's thumb is along its channel, in the widget's own pixels; false
// when GTK cannot say.
bool SliderThumbCentre(wxWindow* slider, int& centre);

}  // namespace platform::wx

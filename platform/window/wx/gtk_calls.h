#pragma once
// The few GTK calls the backend makes beyond wx, looked up in the GTK that wx has loaded (GTK's
// development headers are not part of the build). Each does nothing when GTK cannot be reached.
#include <dlfcn.h>

class wxDC;
class wxFont;
class wxRect;
class wxString;
class wxTopLevelWindow;
class wxWindow;

namespace platform::wx {

// A function of the loaded GTK (or GDK, GLib, cairo), null when it is not there. A lookup walks
// every loaded library: calls made for each drawing keep what they found.
template <typename Function>
Function GtkFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// GTK's theme gives buttons, combo boxes and sliders a natural height of 34 pixels, more than
// the 20 to 25 pixel rows of Win32 layouts leave them (combo boxes 30 pixels apart overlap, a
// slider in 20 pixels loses its thumb). A style sheet for the whole screen takes the padding
// down to what those rows hold. Call before the first widget is made: the first call is where
// GTK reads its theme (some 10 ms), the others do nothing.
void FitGtkStyleToWin32Sizes();

// A modal window takes all input of the program while it is up, as a Win32 modal loop does to
// the windows it disables; the others keep their look, as on Win32.
void SetModal(wxTopLevelWindow* window, bool modal);

// GTK's state flags (GtkStateFlags), as WidgetStateFlags gives them and style contexts take them.
constexpr unsigned kGtkStateActive = 1;
constexpr unsigned kGtkStatePrelight = 2;
constexpr unsigned kGtkStateInsensitive = 8;
constexpr unsigned kGtkStateFocused = 32;
constexpr unsigned kGtkStateBackdrop = 64;
constexpr unsigned kGtkStateLeftToRight = 128;
constexpr unsigned kGtkStateRightToLeft = 256;

// The GTK state flags of a widget (disabled, in a window that is not active, text direction...);
// 0 when GTK cannot say.
unsigned WidgetStateFlags(wxWindow* window);

// A text laid out as a GtkLabel on `drawnOn` lays it out (the widget's own text context: the
// screen's font options and glyph placement), kept for drawing it again and again.
class LabelLayout {
 public:
  LabelLayout(wxWindow* drawnOn, const wxString& text, const wxFont& font);
  ~LabelLayout();
  LabelLayout(const LabelLayout&) = delete;
  LabelLayout& operator=(const LabelLayout&) = delete;

  // Draws it as the label would (the theme's colour, grey when disabled) in `area`: at its top,
  // at its left, centre (align 1) or right (align 2). False when GTK could not lay it out
  // (nothing is drawn).
  bool Draw(wxDC& dc, bool enabled, int align, const wxRect& area) const;

 private:
  void* layout_ = nullptr;
  int width_ = 0;
};

// Whether the window shows where the keyboard focus is (GTK shows it once the keyboard was used).
bool ShowsFocus(wxWindow* window);

}  // namespace platform::wx

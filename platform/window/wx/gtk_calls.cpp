#include "platform/window/wx/gtk_calls.h"

#include <dlfcn.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace platform::wx {

namespace {

// Buttons (the combo box's own button among them) keep a 16 pixel content height; sliders keep
// their 18 pixel thumb but lose most of the padding around the trough.
constexpr char kStyle[] =
    "button { min-height: 16px; padding-top: 1px; padding-bottom: 1px; }"
    "scale { padding-top: 4px; padding-bottom: 4px; }";

// Above the theme and the user's settings, as an application's own style sheet is.
constexpr unsigned kApplicationPriority = 800;

using NewProvider = void* (*)();
using LoadFromData = int (*)(void* provider, const char* data, long length, void** error);
using DefaultScreen = void* (*)();
using AddForScreen = void (*)(void* screen, void* provider, unsigned priority);
using WindowSetModal = void (*)(void* window, int modal);
using RangeSliderRange = void (*)(void* range, int* start, int* end);

template <typename Function>
Function Lookup(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

void FitGtkStyleToWin32Sizes() {
  auto newProvider = Lookup<NewProvider>("gtk_css_provider_new");
  auto loadFromData = Lookup<LoadFromData>("gtk_css_provider_load_from_data");
  auto defaultScreen = Lookup<DefaultScreen>("gdk_screen_get_default");
  auto addForScreen = Lookup<AddForScreen>("gtk_style_context_add_provider_for_screen");
  if (!newProvider || !loadFromData || !defaultScreen || !addForScreen) return;
  void* screen = defaultScreen();
  void* provider = newProvider();
  if (!screen || !provider) return;
  // The provider stays for the life of the process, as the screen holds it.
  if (loadFromData(provider, kStyle, -1, nullptr)) addForScreen(screen, provider, kApplicationPriority);
}

void SetModal(wxTopLevelWindow* window, bool modal) {
  auto setModal = Lookup<WindowSetModal>("gtk_window_set_modal");
  if (setModal && window && window->GetHandle()) setModal(window->GetHandle(), modal ? 1 : 0);
}

bool SliderThumbCentre(wxWindow* slider, int& centre) {
  // For a GtkScale this is the thumb's middle pixel or two, not the knob drawn around it.
  auto sliderRange = Lookup<RangeSliderRange>("gtk_range_get_slider_range");
  if (!sliderRange || !slider || !slider->GetHandle()) return false;
  int start = 0;
  int end = 0;
  sliderRange(slider->GetHandle(), &start, &end);
  centre = (start + end) / 2;
  return true;
}

}  // namespace platform::wx

#include "platform/window/wx/gtk_calls.h"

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
using WindowGetFocusVisible = int (*)(void* window);
using WidgetGetStateFlags = unsigned (*)(void* widget);

}  // namespace

void FitGtkStyleToWin32Sizes() {
  auto newProvider = GtkFunction<NewProvider>("gtk_css_provider_new");
  auto loadFromData = GtkFunction<LoadFromData>("gtk_css_provider_load_from_data");
  auto defaultScreen = GtkFunction<DefaultScreen>("gdk_screen_get_default");
  auto addForScreen = GtkFunction<AddForScreen>("gtk_style_context_add_provider_for_screen");
  if (!newProvider || !loadFromData || !defaultScreen || !addForScreen) return;
  void* screen = defaultScreen();
  void* provider = newProvider();
  if (!screen || !provider) return;
  // The provider stays for the life of the process, as the screen holds it.
  if (loadFromData(provider, kStyle, -1, nullptr)) addForScreen(screen, provider, kApplicationPriority);
}

void SetModal(wxTopLevelWindow* window, bool modal) {
  auto setModal = GtkFunction<WindowSetModal>("gtk_window_set_modal");
  if (setModal && window && window->GetHandle()) setModal(window->GetHandle(), modal ? 1 : 0);
}

unsigned WidgetStateFlags(wxWindow* window) {
  auto stateFlags = GtkFunction<WidgetGetStateFlags>("gtk_widget_get_state_flags");
  return stateFlags && window && window->GetHandle() ? stateFlags(window->GetHandle()) : 0;
}

bool ShowsFocus(wxWindow* window) {
  auto focusVisible = GtkFunction<WindowGetFocusVisible>("gtk_window_get_focus_visible");
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  return !focusVisible || !top || !top->GetHandle() || focusVisible(top->GetHandle());
}

}  // namespace platform::wx

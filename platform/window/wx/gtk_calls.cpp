#include "platform/window/wx/gtk_calls.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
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
using CreateLayout = void* (*)(void* widget, const char* text);
using SetFontDescription = void (*)(void* layout, const void* description);
using PixelSize = void (*)(void* layout, int* width, int* height);
using RenderLayout = void (*)(void* context, void* cairo, double x, double y, void* layout);
using Unref = void (*)(void* object);
using PathNew = void* (*)();
using PathAppendType = int (*)(void* path, unsigned long type);
using PathSetName = void (*)(void* path, int position, const char* name);
using PathAddClass = void (*)(void* path, int position, const char* name);
using PathFree = void (*)(void* path);
using TypeOf = unsigned long (*)();
using ContextNew = void* (*)();
using ContextSetPath = void (*)(void* context, void* path);
using ContextSetParent = void (*)(void* context, void* parent);
using ContextSetState = void (*)(void* context, unsigned state);


// A style context of the node path window.background > label, made once; null without GTK.
void* LabelStyle() {
  static void* const label = [] {
    auto pathNew = GtkFunction<PathNew>("gtk_widget_path_new");
    auto append = GtkFunction<PathAppendType>("gtk_widget_path_append_type");
    auto setName = GtkFunction<PathSetName>("gtk_widget_path_iter_set_object_name");
    auto addClass = GtkFunction<PathAddClass>("gtk_widget_path_iter_add_class");
    auto pathFree = GtkFunction<PathFree>("gtk_widget_path_unref");
    auto windowType = GtkFunction<TypeOf>("gtk_window_get_type");
    auto labelType = GtkFunction<TypeOf>("gtk_label_get_type");
    auto contextNew = GtkFunction<ContextNew>("gtk_style_context_new");
    auto setPath = GtkFunction<ContextSetPath>("gtk_style_context_set_path");
    auto setParent = GtkFunction<ContextSetParent>("gtk_style_context_set_parent");
    if (!pathNew || !append || !setName || !addClass || !pathFree || !windowType || !labelType || !contextNew ||
        !setPath || !setParent) {
      return static_cast<void*>(nullptr);
    }
    void* path = pathNew();
    int at = append(path, windowType());
    setName(path, at, "window");
    addClass(path, at, "background");
    void* window = contextNew();
    setPath(window, path);
    at = append(path, labelType());
    setName(path, at, "label");
    void* context = contextNew();
    setPath(context, path);
    setParent(context, window);
    pathFree(path);
    return context;
  }();
  return label;
}

}  // namespace

void FitGtkStyleToWin32Sizes() {
  static bool fitted = false;
  if (fitted) return;
  fitted = true;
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
  static const auto stateFlags = GtkFunction<WidgetGetStateFlags>("gtk_widget_get_state_flags");
  return stateFlags && window && window->GetHandle() ? stateFlags(window->GetHandle()) : 0;
}

LabelLayout::LabelLayout(wxWindow* drawnOn, const wxString& text, const wxFont& font) {
  static const auto createLayout = GtkFunction<CreateLayout>("gtk_widget_create_pango_layout");
  static const auto setFont = GtkFunction<SetFontDescription>("pango_layout_set_font_description");
  static const auto pixelSize = GtkFunction<PixelSize>("pango_layout_get_pixel_size");
  const wxNativeFontInfo* info = font.GetNativeFontInfo();
  if (!createLayout || !setFont || !pixelSize || !info || !drawnOn || !drawnOn->GetHandle()) return;
  layout_ = createLayout(drawnOn->GetHandle(), text.utf8_str().data());
  if (!layout_) return;
  setFont(layout_, info->description);
  int height = 0;
  pixelSize(layout_, &width_, &height);
}

LabelLayout::~LabelLayout() {
  static const auto unref = GtkFunction<Unref>("g_object_unref");
  if (layout_ && unref) unref(layout_);
}

bool LabelLayout::Draw(wxDC& dc, bool enabled, int align, const wxRect& area) const {
  static const auto render = GtkFunction<RenderLayout>("gtk_render_layout");
  static const auto setState = GtkFunction<ContextSetState>("gtk_style_context_set_state");
  void* label = LabelStyle();
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  if (!layout_ || !render || !setState || !label || !graphics) return false;
  int x = area.x;
  if (align == 1) x += (area.width - width_) / 2;
  if (align == 2) x += area.width - width_;
  setState(label, enabled ? 0 : kGtkStateInsensitive);
  wxDCClipper clip(dc, area);
  render(label, graphics->GetNativeContext(), x, area.y, layout_);
  return true;
}

bool ShowsFocus(wxWindow* window) {
  static const auto focusVisible = GtkFunction<WindowGetFocusVisible>("gtk_window_get_focus_visible");
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  return !focusVisible || !top || !top->GetHandle() || focusVisible(top->GetHandle());
}

}  // namespace platform::wx

#include "platform/window/wx/display.h"

#include <fontconfig/fontconfig.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/window/model.h"
#include "platform/window/resources.h"

namespace platform::wx {

namespace {

constexpr const char* kTahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                        "/usr/share/wine/fonts/tahomabd.ttf"};

// GTK lays text out at 96 pixels per inch (GDK_DPI_SCALE is pinned to 1).
constexpr double kPointsPerPixel = 72.0 / 96.0;

std::string FaceShown(const std::string& face) {
  // The dialog font names are aliases Windows resolves to its UI face.
  if (face == "MS Shell Dlg" || face == "MS Shell Dlg 2" || face == "MS Sans Serif") return "Tahoma";
  return face;
}

}  // namespace

wxString DisplayText(const std::string& text) { return wxString::FromUTF8(text); }

bool LoadPrivateFonts() {
  // Added to fontconfig's default configuration, which Pango's font map then takes as it is.
  // wxFont::AddPrivateFont would load a second configuration of its own and start a new font map
  // for each file, and start-up waited for both to be read.
  FcConfig* config = FcConfigGetCurrent();
  bool loaded = config != nullptr;
  for (const char* file : kTahomaFiles) {
    loaded = config && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file)) && loaded;
  }
  return loaded;
}

wxFont DisplayFont(HFONT font) {
  const model::FontRecord* record = model::FindFont(font);
  if (!record) return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // A negative height is the character height in pixels; a positive one the cell height, of
  // which the character takes about five sixths; 0 asks for the default size.
  double pixels = record->height < 0 ? -record->height : record->height * 5.0 / 6.0;
  if (pixels == 0) pixels = 11;
  wxFontInfo info(pixels * kPointsPerPixel);
  std::string face = FaceShown(record->face);
  if (!face.empty()) info.FaceName(DisplayText(face));
  info.Bold(record->weight >= 600).Italic(record->italic).Underlined(record->underline);
  info.Strikethrough(record->strikeOut);
  return wxFont(info);
}

namespace {

// Pictures are 4 bytes a pixel (red, green, blue, alpha), rows top first.
wxBitmap FromRgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return wxBitmap();
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  if (rgba.size() < pixels * 4) return wxBitmap();
  wxImage image(width, height, false);
  if (!image.IsOk()) return wxBitmap();
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (std::size_t i = 0; i < pixels; ++i) {
    std::memcpy(rgb + i * 3, rgba.data() + i * 4, 3);
    alpha[i] = rgba[i * 4 + 3];
  }
  return wxBitmap(image);
}

}  // namespace

wxBitmap DisplayBitmap(HBITMAP bitmap) {
  const model::BitmapRecord* record = model::FindBitmap(bitmap);
  return record ? FromRgba(record->width, record->height, record->rgba) : wxBitmap();
}

wxBitmap DisplayIcon(HICON icon) {
  const IconImage* image = resources::FindIcon(model::IconNumber(icon));
  return image ? FromRgba(image->width, image->height, image->rgba) : wxBitmap();
}

}  // namespace platform::wx

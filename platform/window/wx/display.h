#pragma once
// What the model holds, turned into what wx shows: texts, fonts and bitmaps.
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/string.h>

#include <string>

#include "platform/window/win_types.h"

namespace platform::wx {

// A narrow text of the program as the display shows it (its ANSI code page decoded).
wxString DisplayText(const std::string& text);

// Loads the Tahoma-compatible face that ships with the Wine fonts, so "Tahoma" does not fall
// back silently to another face. Call before the first widget is made, so that the toolkit's font
// map is made with them; it may run beside the toolkit's start, which reads no fonts. False when
// it is missing.
bool LoadPrivateFonts();

// The font of a font handle; the default GUI font for null or a handle that is gone.
wxFont DisplayFont(HFONT font);

// A copy of a bitmap handle's picture; an invalid bitmap for null or a handle that is gone.
wxBitmap DisplayBitmap(HBITMAP bitmap);

// The picture of an icon loaded from the program's resources; invalid for any other icon.
wxBitmap DisplayIcon(HICON icon);

}  // namespace platform::wx

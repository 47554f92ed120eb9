#pragma once
// Win32's message box drawn with wx: GTK's own boxes show no icon and answer Escape on their own
// terms, so the box is a small dialog of ours.
#include <string>

#include "platform/window/win_types.h"

namespace platform::wx {

// Shows the box (owned by `owner`, which the model has disabled meanwhile) and runs a modal loop
// until it is answered; returns the button chosen (IDOK, IDYES, ...).
int RunMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace platform::wx

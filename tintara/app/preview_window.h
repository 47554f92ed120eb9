#pragma once
// The large preview popup: a topmost tool window whose client area is a 768 x 768 picture.
#include "tintara/app/texture_app.h"

struct PreviewWindow {
  platform::HWND window = nullptr;
  // Told with WM_PREVIEW_CLOSED when the popup is destroyed.
  platform::HWND owner = nullptr;
};

constexpr int PREVIEW_SIZE = 768;

// Registers the popup class on first use, then creates and shows the popup for `bitmap` (which may
// be null: an empty picture). Returns the record.
PreviewWindow* CreatePreviewWindow(PreviewWindow* record, platform::HWND owner, platform::HBITMAP bitmap);

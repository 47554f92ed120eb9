// Window positions, sizes and the frame around the client area.
#include <algorithm>
#include <vector>

#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

using model::WindowRecord;

// Returns a thickness for each side, not a rectangle on screen. One base frame is chosen, the edge
// styles add to it on all four sides, and the caption and menu bar add to the top.
RECT FrameInsets(DWORD style, bool menu, DWORD exStyle) {
  RECT insets;
  int frameX = 0;
  int frameY = 0;
  // The widest frame is tested first because the styles overlap: WS_OVERLAPPEDWINDOW also has the
  // WS_DLGFRAME and WS_BORDER bits, and any captioned window without WS_THICKFRAME takes the
  // dialog frame.
  if (style & WS_THICKFRAME) {
    frameX = GetSystemMetrics(SM_CXFRAME);
    frameY = GetSystemMetrics(SM_CYFRAME);
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    frameX = GetSystemMetrics(SM_CXDLGFRAME);
    frameY = GetSystemMetrics(SM_CYDLGFRAME);
  } else if (style & WS_BORDER) {
    frameX = GetSystemMetrics(SM_CXBORDER);
    frameY = GetSystemMetrics(SM_CYBORDER);
  }
  if (exStyle & WS_EX_CLIENTEDGE) {
    frameX += GetSystemMetrics(SM_CXEDGE);
    frameY += GetSystemMetrics(SM_CYEDGE);
  }
  if (exStyle & WS_EX_STATICEDGE) {
    frameX += GetSystemMetrics(SM_CXBORDER);
    frameY += GetSystemMetrics(SM_CYBORDER);
  }
  insets.left = insets.right = frameX;
  insets.top = insets.bottom = frameY;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    insets.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  }
  if (menu) insets.top += GetSystemMetrics(SM_CYMENU);
  return insets;
}

RECT InsetsOf(const WindowRecord& record) {
  RECT insets = FrameInsets(record.style, !record.parent && record.menu, record.exStyle);
  if (record.kind == model::ControlKind::ScrollRegion) {
    // The bar is there while the content is taller than the region.
    const LONG height = record.rect.bottom - record.rect.top - insets.top - insets.bottom;
    if (record.scroll.contentHeight > height) insets.right += GetSystemMetrics(SM_CXVSCROLL);
  }
  return insets;
}

// The screen position of a window's client area's top-left corner.
POINT ClientOrigin(const WindowRecord& record) {
  // A child's rect is relative to its parent's client area, so the origins are added up the parent
  // chain until no parent is found. With a parent at (100, 100) and insets of 4 left and 23 top, a
  // frameless child at (10, 10) starts at (114, 133).
  POINT origin{record.rect.left, record.rect.top};
  if (WindowRecord* parent = model::Find(record.parent)) {
    POINT parentOrigin = ClientOrigin(*parent);
    origin.x += parentOrigin.x;
    origin.y += parentOrigin.y;
  }
  RECT insets = InsetsOf(record);
  origin.x += insets.left;
  origin.y += insets.top;
  return origin;
}

}  // namespace

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return 0;
  // Uses the same insets as GetClientRect, so a window created with the grown size gets the client
  // size asked for. With insets of 4 and a top of 23, {0, 0, 200, 100} becomes {-4, -23, 204,
  // 104}.
  RECT insets = FrameInsets(style, menu != 0, exStyle);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return 1;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  record->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  detail::Notify(window, WindowChange::Moved);
  if (repaint) InvalidateRect(window, nullptr, 1);
  if (record->kind == model::ControlKind::Trackbar) detail::PlaceTrackbarBuddies(window);
  if (record->kind == model::ControlKind::ScrollRegion) detail::FitScrollRegion(window);
  return 1;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  WindowRecord* parent = model::Find(record->parent);
  if (!(flags & SWP_NOZORDER) && parent && insertAfter != window) {
    std::vector<HWND>& siblings = parent->children;
    const bool atAnEnd = insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM;
    if (!atAnEnd && std::find(siblings.begin(), siblings.end(), insertAfter) == siblings.end()) return 0;
    siblings.erase(std::find(siblings.begin(), siblings.end(), window));
    auto at = siblings.end();
    if (insertAfter == HWND_TOP) {
      at = siblings.begin();
    } else if (!atAnEnd) {
      at = std::find(siblings.begin(), siblings.end(), insertAfter) + 1;
    }
    siblings.insert(at, window);
    detail::Notify(window, WindowChange::ZOrder);
  }
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    const RECT now = record->rect;
    if (flags & SWP_NOMOVE) {
      x = now.left;
      y = now.top;
    }
    if (flags & SWP_NOSIZE) {
      width = now.right - now.left;
      height = now.bottom - now.top;
    }
    MoveWindow(window, x, y, width, height, (flags & SWP_NOREDRAW) == 0);
  }
  return 1;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  WindowRecord* record = model::Find(window);
  if (!record || !rect) return 0;
  // Starts from the parent's client origin, not the window's own, because the result includes this
  // window's frame.
  POINT origin{record->rect.left, record->rect.top};
  if (WindowRecord* parent = model::Find(record->parent)) {
    POINT parentOrigin = ClientOrigin(*parent);
    origin.x += parentOrigin.x;
    origin.y += parentOrigin.y;
  }
  LONG width = record->rect.right - record->rect.left;
  LONG height = record->rect.bottom - record->rect.top;
  *rect = RECT{origin.x, origin.y, origin.x + width, origin.y + height};
  return 1;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  WindowRecord* record = model::Find(window);
  if (!record || !rect) return 0;
  RECT insets = InsetsOf(*record);
  LONG width = record->rect.right - record->rect.left - insets.left - insets.right;
  LONG height = record->rect.bottom - record->rect.top - insets.top - insets.bottom;
  *rect = RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
  return 1;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  WindowRecord* record = model::Find(window);
  if (!record || !point) return 0;
  POINT origin = ClientOrigin(*record);
  point->x += origin.x;
  point->y += origin.y;
  return 1;
}

// The exact inverse of ClientToScreen: both shift by the same ClientOrigin, so converting there
// and back returns the same point while the window stays put.
BOOL ScreenToClient(HWND window, POINT* point) {
  WindowRecord* record = model::Find(window);
  if (!record || !point) return 0;
  POINT origin = ClientOrigin(*record);
  point->x -= origin.x;
  point->y -= origin.y;
  return 1;
}

}  // namespace platform

// "ScrollRegion": children scrolled by a vertical scroll bar, the mouse wheel and the keyboard
// focus, in pixels of the content the program says it holds.
#include <algorithm>

#include "platform/window/controls.h"
#include "platform/window/state.h"
#include "platform/window/user_input.h"

namespace platform {

using model::ControlKind;
using model::WindowRecord;

namespace {

constexpr int kLinesPerNotch = 3;

WindowRecord* Region(HWND window) {
  WindowRecord* record = model::Find(window);
  return record && record->kind == ControlKind::ScrollRegion ? record : nullptr;
}

int PageOf(HWND region) {
  RECT client;
  GetClientRect(region, &client);
  return client.bottom - client.top;
}

int LastOffset(HWND region, const WindowRecord& record) {
  return std::max(record.scroll.contentHeight - PageOf(region), 0);
}

// Children move as they do on Win32 when a window scrolls them; a trackbar's buddies are
// children too and move with the rest, not again with their trackbar.
void MoveChildren(const WindowRecord& record, int dy) {
  for (HWND child : record.children) {
    WindowRecord* moved = model::Find(child);
    if (!moved) continue;
    moved->rect.top += dy;
    moved->rect.bottom += dy;
    detail::Notify(child, WindowChange::Moved);
  }
}

// The parent may make what came into view, or let go of what went.
void TellViewChanged(HWND region) {
  NMHDR header;
  detail::NotifyParent(region, header, SRN_VIEWCHANGED);
}

// True when the content moved.
bool SetOffset(HWND region, WindowRecord& record, int offset) {
  offset = std::clamp(offset, 0, LastOffset(region, record));
  const int dy = record.scroll.offset - offset;
  record.scroll.offset = offset;
  if (dy != 0) MoveChildren(record, dy);
  detail::Notify(region, WindowChange::ScrollBar);
  return dy != 0;
}

void SetOffsetAndTell(HWND region, WindowRecord& record, int offset) {
  if (SetOffset(region, record, offset)) TellViewChanged(region);
}

int OffsetForCode(HWND region, const WindowRecord& record, WORD code, int thumb) {
  const int offset = record.scroll.offset;
  switch (code) {
    case SB_LINEUP:
      return offset - record.scroll.lineStep;
    case SB_LINEDOWN:
      return offset + record.scroll.lineStep;
    case SB_PAGEUP:
      return offset - PageOf(region);
    case SB_PAGEDOWN:
      return offset + PageOf(region);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return thumb;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return LastOffset(region, record);
    default:
      return offset;
  }
}

}  // namespace

void detail::FitScrollRegion(HWND region) {
  WindowRecord* record = Region(region);
  if (!record) return;
  SetOffset(region, *record, record->scroll.offset);
  TellViewChanged(region);
}

void detail::ScrollIntoView(HWND window) {
  for (WindowRecord* at = model::Find(window); at && at->parent; at = model::Find(at->parent)) {
    WindowRecord* region = Region(at->parent);
    if (!region) continue;
    const int page = PageOf(at->parent);
    int offset = region->scroll.offset;
    if (at->rect.top < 0) {
      offset += at->rect.top;
    } else if (at->rect.bottom > page) {
      offset += std::min<int>(at->rect.bottom - page, at->rect.top);
    }
    SetOffsetAndTell(at->parent, *region, offset);
  }
}

LRESULT detail::ScrollRegionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = Region(window);
  if (!record) return 0;
  switch (message) {
    case WM_VSCROLL:
      // The thumb's place is taken whole from the record: WM_VSCROLL carries only 16 bits of it.
      SetOffsetAndTell(window, *record,
                       OffsetForCode(window, *record, LOWORD(wParam), record->scroll.trackPosition));
      return 0;
    case WM_MOUSEWHEEL: {
      const int rotation = record->scroll.wheelRest + static_cast<std::int16_t>(HIWORD(wParam));
      const int notches = rotation / WHEEL_DELTA;
      record->scroll.wheelRest = rotation % WHEEL_DELTA;
      SetOffsetAndTell(window, *record, record->scroll.offset - notches * kLinesPerNotch * record->scroll.lineStep);
      return 0;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
      return SendMessage(record->parent, message, wParam, lParam);
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

void scrollregion::SetContentHeight(HWND region, int height) {
  WindowRecord* record = Region(region);
  if (!record) return;
  record->scroll.contentHeight = std::max(height, 0);
  SetOffsetAndTell(region, *record, record->scroll.offset);
}

void scrollregion::SetLineStep(HWND region, int pixels) {
  if (WindowRecord* record = Region(region)) record->scroll.lineStep = std::max(pixels, 1);
}

void scrollregion::ScrollTo(HWND region, int offset) {
  if (WindowRecord* record = Region(region)) SetOffsetAndTell(region, *record, offset);
}

int GetScrollPos(HWND window, int bar) {
  const WindowRecord* record = Region(window);
  return record && bar == SB_VERT ? record->scroll.offset : 0;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  const WindowRecord* record = Region(window);
  if (!record || bar != SB_VERT || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    info->nMin = 0;
    info->nMax = record->scroll.contentHeight - 1;
  }
  if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(std::max(PageOf(window), 0));
  if (info->fMask & SIF_POS) info->nPos = record->scroll.offset;
  return 1;
}

bool user::ScrollBar(HWND region, WORD code, int thumbPosition) {
  WindowRecord* record = Region(region);
  if (!record || !model::ReachableByUser(region) || record->scroll.contentHeight <= PageOf(region)) return false;
  record->scroll.trackPosition = thumbPosition;
  SendMessage(region, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(thumbPosition)), 0);
  if (code != SB_THUMBTRACK && model::Find(region)) SendMessage(region, WM_VSCROLL, SB_ENDSCROLL, 0);
  return true;
}

}  // namespace platform

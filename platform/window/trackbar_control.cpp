// "msctls_trackbar32": a position clamped to a range, page and line sizes, tick frequency and two
// buddy windows placed beside it.
#include <algorithm>

#include "platform/window/controls.h"
#include "platform/window/state.h"
#include "platform/window/user_input.h"

namespace platform {

using model::ControlKind;
using model::TrackbarState;
using model::WindowRecord;

namespace {

int Clamp(const TrackbarState& trackbar, int position) {
  // std::clamp needs its low bound not to exceed the high one. For a reversed range such as 10 to
  // 5 the high bound becomes 10, so every position ends up at 10.
  int high = std::max(trackbar.minimum, trackbar.maximum);
  return std::clamp(position, trackbar.minimum, high);
}

// Reports to the backend only when the clamped position differs from the current one. The parent
// window is not told here; the user:: functions do that with SendScroll.
void SetPosition(HWND window, TrackbarState& trackbar, int position) {
  int clamped = Clamp(trackbar, position);
  if (clamped == trackbar.position) return;
  trackbar.position = clamped;
  detail::Notify(window, WindowChange::Position);
}

// Call after the limits are stored. A position of 80 under a new range of 0 to 50 is pulled back
// to 50 and reported as a second change, after the range itself.
void RangeChanged(HWND window, TrackbarState& trackbar) {
  detail::Notify(window, WindowChange::Range);
  SetPosition(window, trackbar, trackbar.position);
}

// Puts the buddy against one end and centres it vertically. For a trackbar with left 100, top 50
// and bottom 80, a left buddy of 40 by 20 goes to x = 60, y = 50 + (30 - 20) / 2 = 55. An unset
// buddy has no record and is skipped.
void PlaceBuddy(const RECT& trackbarOnScreen, HWND buddy, bool left) {
  WindowRecord* record = model::Find(buddy);
  if (!record) return;
  LONG width = record->rect.right - record->rect.left;
  LONG height = record->rect.bottom - record->rect.top;
  LONG trackbarHeight = trackbarOnScreen.bottom - trackbarOnScreen.top;
  POINT at{left ? trackbarOnScreen.left - width : trackbarOnScreen.right,
           trackbarOnScreen.top + (trackbarHeight - height) / 2};
  // A child window is moved in its parent's client coordinates, while a buddy without a parent
  // stays in screen coordinates.
  if (record->parent) ScreenToClient(record->parent, &at);
  MoveWindow(buddy, at.x, at.y, width, height, 0);
}

int ScrollMessage(const WindowRecord& record) {
  return (record.style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
}

// Looks the trackbar up on each call, because the parent's handler for one message may destroy it
// before the next is sent. Only the low 16 bits of the position travel in the message.
void SendScroll(HWND trackbar, WORD code, int position) {
  WindowRecord* record = model::Find(trackbar);
  if (!record) return;
  SendMessage(record->parent, static_cast<UINT>(ScrollMessage(*record)),
              MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(trackbar));
}

// The common gate for simulated input: null unless the window is a trackbar the user can reach, so
// its callers return false and send nothing.
WindowRecord* UsableTrackbar(HWND trackbar) {
  WindowRecord* record = model::Find(trackbar);
  if (!record || record->kind != ControlKind::Trackbar || !model::ReachableByUser(trackbar)) {
    return nullptr;
  }
  return record;
}

}  // namespace

void detail::PlaceTrackbarBuddies(HWND trackbar) {
  WindowRecord* record = model::Find(trackbar);
  if (!record) return;
  // Screen coordinates are the common ground here, as a buddy need not share the trackbar's
  // parent.
  RECT onScreen;
  GetWindowRect(trackbar, &onScreen);
  PlaceBuddy(onScreen, record->trackbar.leftBuddy, true);
  PlaceBuddy(onScreen, record->trackbar.rightBuddy, false);
}

LRESULT detail::TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  TrackbarState& trackbar = record->trackbar;
  int value = static_cast<int>(lParam);
  switch (message) {
    case TBM_GETPOS:
      return trackbar.position;
    case TBM_SETPOS:
      SetPosition(window, trackbar, value);
      return 0;
    case TBM_SETRANGE:
      // LOWORD and HIWORD give unsigned values, so the cast through int16_t brings the sign back:
      // a minimum of -10 arrives as 0xFFF6 and is stored as -10.
      trackbar.minimum = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      trackbar.maximum = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      RangeChanged(window, trackbar);
      return 0;
    case TBM_GETRANGEMIN:
      return trackbar.minimum;
    case TBM_GETRANGEMAX:
      return trackbar.maximum;
    case TBM_SETPAGESIZE: {
      int previous = trackbar.pageSize;
      trackbar.pageSize = value;
      Notify(window, WindowChange::Range);
      return previous;
    }
    case TBM_GETPAGESIZE:
      return trackbar.pageSize;
    case TBM_SETTICFREQ:
      trackbar.tickFrequency = static_cast<int>(wParam);
      Notify(window, WindowChange::Range);
      return 0;
    case TBM_SETBUDDY: {
      // A nonzero wParam selects the left buddy. The slot must be filled before
      // PlaceTrackbarBuddies, which reads both buddies from the record. The replaced buddy is
      // returned but stays where it was.
      HWND& slot = wParam ? trackbar.leftBuddy : trackbar.rightBuddy;
      HWND previous = slot;
      slot = reinterpret_cast<HWND>(lParam);
      Notify(window, WindowChange::Buddies);
      PlaceTrackbarBuddies(window);
      return reinterpret_cast<LRESULT>(previous);
    }
    case TBM_GETBUDDY:
      return reinterpret_cast<LRESULT>(wParam ? trackbar.leftBuddy : trackbar.rightBuddy);
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Both limits share one lParam, so each must fit in a signed 16-bit value.
void trackbar::SetRange(HWND trackbar, int minimum, int maximum, bool redraw) {
  SendMessage(trackbar, TBM_SETRANGE, redraw ? 1 : 0,
              MAKELPARAM(static_cast<WORD>(minimum), static_cast<WORD>(maximum)));
}

void trackbar::SetPos(HWND trackbar, int position, bool redraw) {
  SendMessage(trackbar, TBM_SETPOS, redraw ? 1 : 0, position);
}

int trackbar::GetPos(HWND trackbar) { return static_cast<int>(SendMessage(trackbar, TBM_GETPOS, 0, 0)); }

int trackbar::GetRangeMin(HWND trackbar) {
  return static_cast<int>(SendMessage(trackbar, TBM_GETRANGEMIN, 0, 0));
}

int trackbar::GetRangeMax(HWND trackbar) {
  return static_cast<int>(SendMessage(trackbar, TBM_GETRANGEMAX, 0, 0));
}

int trackbar::SetPageSize(HWND trackbar, int size) {
  return static_cast<int>(SendMessage(trackbar, TBM_SETPAGESIZE, 0, size));
}

int trackbar::GetPageSize(HWND trackbar) {
  return static_cast<int>(SendMessage(trackbar, TBM_GETPAGESIZE, 0, 0));
}

void trackbar::SetTicFreq(HWND trackbar, int frequency) {
  SendMessage(trackbar, TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
}

HWND trackbar::SetBuddy(HWND trackbar, bool left, HWND buddy) {
  return reinterpret_cast<HWND>(
      SendMessage(trackbar, TBM_SETBUDDY, left ? 1 : 0, reinterpret_cast<LPARAM>(buddy)));
}

HWND trackbar::GetBuddy(HWND trackbar, bool left) {
  return reinterpret_cast<HWND>(SendMessage(trackbar, TBM_GETBUDDY, left ? 1 : 0, 0));
}

bool user::TrackbarDrag(HWND trackbar, int position) {
  WindowRecord* record = UsableTrackbar(trackbar);
  if (!record) return false;
  SetFocus(trackbar);
  record = UsableTrackbar(trackbar);
  if (!record) return false;
  SetPosition(trackbar, record->trackbar, position);
  SendScroll(trackbar, TB_THUMBTRACK, record->trackbar.position);
  return true;
}

// Reports the final position first and then the end of tracking; the position itself is left as
// the last drag set it.
bool user::TrackbarRelease(HWND trackbar) {
  WindowRecord* record = UsableTrackbar(trackbar);
  if (!record) return false;
  SendScroll(trackbar, TB_THUMBPOSITION, record->trackbar.position);
  SendScroll(trackbar, TB_ENDTRACK, 0);
  return true;
}

bool user::TrackbarChannelClick(HWND trackbar, bool towardsMaximum) {
  WindowRecord* record = UsableTrackbar(trackbar);
  if (!record) return false;
  SetFocus(trackbar);
  return TrackbarKey(trackbar, towardsMaximum ? VK_NEXT : VK_PRIOR);
}

// The scroll message goes out even when the position is already at its limit and does not move.
// Other keys return false without sending anything.
bool user::TrackbarKey(HWND trackbar, int virtualKey) {
  WindowRecord* record = UsableTrackbar(trackbar);
  if (!record) return false;
  TrackbarState& state = record->trackbar;
  WORD code = 0;
  int target = state.position;
  switch (virtualKey) {
    case VK_LEFT:
    // Left and up both go towards the minimum, whatever the trackbar's orientation.
    case VK_UP:
      code = TB_LINEUP;
      target -= state.lineSize;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      code = TB_LINEDOWN;
      target += state.lineSize;
      break;
    case VK_PRIOR:
      code = TB_PAGEUP;
      target -= state.pageSize;
      break;
    case VK_NEXT:
      code = TB_PAGEDOWN;
      target += state.pageSize;
      break;
    case VK_HOME:
      code = TB_TOP;
      target = state.minimum;
      break;
    case VK_END:
      code = TB_BOTTOM;
      target = state.maximum;
      break;
    default:
      return false;
  }
  // The target may lie outside the range and is clamped here: Page Down from 95 with a page of 10
  // and a maximum of 100 aims at 105 and stops at 100. The messages that follow carry position 0,
  // so a handler has to ask for the real one with GetPos.
  SetPosition(trackbar, state, target);
  SendScroll(trackbar, code, 0);
  SendScroll(trackbar, TB_ENDTRACK, 0);
  return true;
}

}  // namespace platform

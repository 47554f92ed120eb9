// Fonts, device contexts and bitmaps.
#include <cstdint>
#include <limits>

#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// Large enough for any texture preview; keeps width x height x 4 far from overflowing.
constexpr int kMaxBitmapSide = 16384;

// Being in this table is what makes a context valid. The window is null for a context of the whole
// screen.
HDC NewDeviceContext(HWND window) {
  std::uintptr_t handle = detail::NewHandle();
  detail::Get().deviceContexts[handle] = window;
  return detail::ToHandle<HDC>(handle);
}

}  // namespace

// Each call makes a new record and handle, even for equal arguments; the entry stays until
// DeleteObject. The unnamed parameters have no effect.
HFONT CreateFont(int height, int width, int, int, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD, DWORD, DWORD, DWORD, const char* faceName) {
  model::FontRecord font;
  font.height = height;
  font.width = width;
  font.weight = weight;
  font.italic = italic != 0;
  font.underline = underline != 0;
  font.strikeOut = strikeOut != 0;
  font.charSet = charSet;
  font.face = detail::TextOrEmpty(faceName);
  std::uintptr_t handle = detail::NewHandle();
  detail::Get().fonts[handle] = font;
  return detail::ToHandle<HFONT>(handle);
}

// A null window is allowed, but a non-null one must exist. Each context needs its own ReleaseDC.
HDC GetDC(HWND window) {
  if (window && !model::Find(window)) return nullptr;
  return NewDeviceContext(window);
}

// Only the context counts, not the window; releasing it a second time returns 0.
int ReleaseDC(HWND, HDC dc) {
  return detail::Get().deviceContexts.erase(detail::HandleValue(dc)) > 0 ? 1 : 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  model::WindowRecord* record = model::Find(window);
  if (!record || !paint) return nullptr;
  // Painting counts as done from here on, so an invalidation made while painting is not lost.
  record->needsPaint = false;
  paint->hdc = NewDeviceContext(window);
  paint->fErase = 1;
  // The whole client area is reported, whatever part was invalidated.
  GetClientRect(window, &paint->rcPaint);
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return 0;
  ReleaseDC(window, paint->hdc);
  return 1;
}

int GetDeviceCaps(HDC dc, int index) {
  // A released or unknown context gives 0, as does an index other than the two below.
  if (!detail::Get().deviceContexts.count(detail::HandleValue(dc))) return 0;
  if (index == LOGPIXELSX || index == LOGPIXELSY) return detail::Get().backend->PixelsPerInch();
  return 0;
}

HBITMAP CreateBitmapFromRgba(HDC, int width, int height, const std::uint8_t* rgba) {
  if (!rgba || width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
    return nullptr;
  }
  // Widened before multiplying. The largest bitmap, 16384 by 16384, takes 2^30 bytes.
  std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  model::BitmapRecord bitmap;
  bitmap.width = width;
  bitmap.height = height;
  // The pixels are copied, so the caller may free its buffer; it must hold width x height x 4
  // bytes.
  bitmap.rgba.assign(rgba, rgba + bytes);
  std::uintptr_t handle = detail::NewHandle();
  detail::Get().bitmaps[handle] = std::move(bitmap);
  return detail::ToHandle<HBITMAP>(handle);
}

// A handle does not tell its kind, so both tables are tried. Returns 0 when neither has it.
BOOL DeleteObject(HGDIOBJ object) {
  std::uintptr_t handle = detail::HandleValue(object);
  detail::State& state = detail::Get();
  return (state.bitmaps.erase(handle) + state.fonts.erase(handle)) > 0;
}

// Multiplies in 64 bits, then divides and rounds halves away from zero: 7 x 6 / 4 is 10.5 and
// gives 11, and -7 x 6 / 4 gives -11. A zero divisor or a result outside int gives -1, which can
// also be a real result.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  // The sign is set aside because adding half the divisor rounds correctly only for positive
  // values.
  bool negative = (product < 0) != (c < 0);
  std::int64_t magnitude = product < 0 ? -product : product;
  std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
  std::int64_t quotient = (magnitude + divisor / 2) / divisor;
  if (negative) quotient = -quotient;
  if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min()) {
    return -1;
  }
  return static_cast<int>(quotient);
}

}  // namespace platform

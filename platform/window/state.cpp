#include "platform/window/state.h"

#include <algorithm>
#include <cstring>

#include "platform/window/headless_backend.h"
#include "platform/window/window.h"

namespace platform::detail {

State& Get() {
  static State state;
  // Checked on every call rather than only the first, so there is a backend to notify even after
  // the pointer has been emptied.
  if (!state.backend) state.backend = std::make_unique<HeadlessBackend>();
  return state;
}

// Windows, fonts and menus draw on the same counter. The first value is 0x10001, so 0 stays free
// to mean "no handle".
std::uintptr_t NewHandle() { return ++Get().lastHandle; }

void Notify(HWND window, WindowChange change, std::intptr_t detail) {
  Get().backend->Changed(window, change, detail);
}

int CopyText(const std::string& text, char* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  std::size_t count = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
  if (count < text.size()) {
    while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
  }
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

std::string AsciiLower(const std::string& text) {
  // Text is UTF-8, where no byte of a longer character lies in the range of the ASCII letters.
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string TextOrEmpty(const char* text) { return text ? std::string(text) : std::string(); }

void NotifyParentCommand(HWND control, WORD code) {
  model::WindowRecord* record = model::Find(control);
  if (!record) return;
  SendMessage(record->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(record->id), code),
              reinterpret_cast<LPARAM>(control));
}

// The header may be the first part of a larger structure, as in SelectTreeItem, so it is passed by
// reference and the parent receives the address of the caller's own object.
LRESULT NotifyParent(HWND control, NMHDR& header, int code) {
  model::WindowRecord* record = model::Find(control);
  if (!record) return 0;
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(record->id);
  header.code = code;
  return SendMessage(record->parent, WM_NOTIFY, static_cast<WPARAM>(record->id),
                     reinterpret_cast<LPARAM>(&header));
}

}  // namespace platform::detail

namespace platform::model {

bool WindowRecord::visible() const { return (style & WS_VISIBLE) != 0; }
bool WindowRecord::enabled() const { return (style & WS_DISABLED) == 0; }

WindowRecord* Find(HWND window) {
  auto& windows = detail::Get().windows;
  auto found = windows.find(detail::HandleValue(window));
  return found == windows.end() ? nullptr : found->second.get();
}

const FontRecord* FindFont(HFONT font) {
  auto& fonts = detail::Get().fonts;
  auto found = fonts.find(detail::HandleValue(font));
  return found == fonts.end() ? nullptr : &found->second;
}

const BitmapRecord* FindBitmap(HBITMAP bitmap) {
  auto& bitmaps = detail::Get().bitmaps;
  auto found = bitmaps.find(detail::HandleValue(bitmap));
  return found == bitmaps.end() ? nullptr : &found->second;
}

const MenuRecord* FindMenu(HMENU menu) {
  auto& menus = detail::Get().menus;
  auto found = menus.find(detail::HandleValue(menu));
  return found == menus.end() ? nullptr : &found->second;
}

const TreeItem* FindTreeItem(HWND tree, HTREEITEM item) {
  WindowRecord* record = Find(tree);
  if (!record || record->kind != ControlKind::TreeView) return nullptr;
  auto found = record->tree.items.find(item);
  return found == record->tree.items.end() ? nullptr : &found->second;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> result;
  for (auto& [value, record] : detail::Get().windows) {
    if (!record->parent) result.push_back(record->handle);
  }
  return result;
}

bool FocusableByUser(HWND window) {
  WindowRecord* record = Find(window);
  if (!record) return false;
  for (WindowRecord* at = record; at; at = Find(at->parent)) {
    if (at->destroying || !at->visible() || !at->enabled()) return false;
  }
  return true;
}

bool ReachableByUser(HWND window) {
  if (!FocusableByUser(window)) return false;
  for (WindowRecord* at = Find(window); at->parent; at = Find(at->parent)) {
    if (Find(at->parent)->kind != ControlKind::ScrollRegion) continue;
    RECT client;
    GetClientRect(at->parent, &client);
    const RECT& r = at->rect;
    if (r.right <= client.left || r.left >= client.right || r.bottom <= client.top || r.top >= client.bottom) {
      return false;
    }
  }
  return true;
}

void Reset() {
  detail::State& state = detail::Get();
  state.windows.clear();
  state.queue.clear();
  state.quitPosted = false;
  state.quitCode = 0;
  state.fonts.clear();
  state.bitmaps.clear();
  state.menus.clear();
  state.accelerators.clear();
  state.deviceContexts.clear();
  state.cursor = nullptr;
  state.focus = nullptr;
}

}  // namespace platform::model

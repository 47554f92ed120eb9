// Cursors and icons: one handle per resource number, loaded as often as asked.
#include <map>

#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// LoadCursor accepts each number from the first to the last of these, both included.
constexpr int kFirstSystemCursor = 32512;
constexpr int kLastSystemCursor = 32651;

// A string name gives 0, as does a null one, so 0 means "no number" to the callers.
int ResourceNumber(const char* name) {
  return IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<std::uintptr_t>(name)) : 0;
}

// The first request for a number makes its handle and later ones return the same, so handles can
// be compared for equality.
std::uintptr_t HandleFor(std::map<int, std::uintptr_t>& table, int number) {
  auto found = table.find(number);
  if (found != table.end()) return found->second;
  std::uintptr_t handle = detail::NewHandle();
  table[number] = handle;
  return handle;
}

// Searches the table backwards, from handle to number; 0 when the handle is not in it.
int NumberOf(const std::map<int, std::uintptr_t>& table, std::uintptr_t handle) {
  for (auto& [number, value] : table) {
    if (value == handle) return number;
  }
  return 0;
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, const char* cursorName) {
  int number = ResourceNumber(cursorName);
  if (instance || number < kFirstSystemCursor || number > kLastSystemCursor) return nullptr;
  return detail::ToHandle<HCURSOR>(HandleFor(detail::Get().systemCursors, number));
}

HCURSOR SetCursor(HCURSOR cursor) {
  detail::State& state = detail::Get();
  // Filled in on first use, so the first call returns the arrow as the previous cursor.
  if (!state.cursor) state.cursor = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR previous = state.cursor;
  state.cursor = cursor;
  // Setting the cursor already in place does not reach the backend.
  if (cursor != previous) state.backend->CursorChanged(cursor);
  return previous;
}

HCURSOR GetCursor() {
  detail::State& state = detail::Get();
  if (!state.cursor) state.cursor = LoadCursor(nullptr, IDC_ARROW);
  return state.cursor;
}

HICON LoadIcon(HINSTANCE instance, const char* iconName) {
  int number = ResourceNumber(iconName);
  // With an instance the icon must be among the program's resources; without one only the
  // application icon is known.
  bool known = instance ? resources::FindIcon(number) != nullptr
                        : number == IDI_APPLICATION_NUMBER;
  if (!known) return nullptr;
  // System icons and the program's share numbers; keep them apart by sign.
  int key = instance ? number : -number;
  return detail::ToHandle<HICON>(HandleFor(detail::Get().icons, key));
}

namespace model {

int CursorNumber(HCURSOR cursor) {
  return NumberOf(detail::Get().systemCursors, detail::HandleValue(cursor));
}

// Drops the sign that LoadIcon put on system icons, so a system icon and a program icon with the
// same number give the same result here.
int IconNumber(HICON icon) {
  int key = NumberOf(detail::Get().icons, detail::HandleValue(icon));
  return key < 0 ? -key : key;
}

}  // namespace model
}  // namespace platform

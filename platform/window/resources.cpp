// The resource tables and the loaders that read plain values out of them.
#include "platform/window/resources.h"

#include <map>

#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// The maps never move their entries, so a pointer from FindDialog or FindIcon stays valid while
// other numbers are registered. Registering the same number again assigns into the existing entry,
// and a pointer already held then sees the new content.
struct Tables {
  std::map<int, std::string> strings;
  std::map<int, std::vector<ACCEL>> accelerators;
  std::map<int, std::vector<MenuItemTemplate>> menus;
  std::map<int, DialogTemplate> dialogs;
  std::map<int, IconImage> icons;
};

// Built on the first call, so resources may be registered from static initializers in any order.
Tables& Resources() {
  static Tables tables;
  return tables;
}

template <typename Value>
const Value* FindIn(const std::map<int, Value>& table, int id) {
  auto found = table.find(id);
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace

namespace resources {

void AddString(int id, std::string text) { Resources().strings[id] = std::move(text); }
void AddAccelerators(int id, std::vector<ACCEL> entries) {
  Resources().accelerators[id] = std::move(entries);
}
void AddMenu(int id, std::vector<MenuItemTemplate> menuBar) {
  Resources().menus[id] = std::move(menuBar);
}
void AddDialog(int id, DialogTemplate dialog) { Resources().dialogs[id] = std::move(dialog); }
void AddIcon(int id, IconImage image) { Resources().icons[id] = std::move(image); }

const DialogTemplate* FindDialog(int id) { return FindIn(Resources().dialogs, id); }
const IconImage* FindIcon(int id) { return FindIn(Resources().icons, id); }

}  // namespace resources

// The items are copied under a new handle on each call, so two windows loading the same menu get
// separate records, and a later AddMenu does not alter menus already loaded.
HMENU detail::MenuFromResource(int id) {
  const std::vector<MenuItemTemplate>* items = FindIn(Resources().menus, id);
  if (!items) return nullptr;
  std::uintptr_t handle = NewHandle();
  Get().menus[handle] = model::MenuRecord{*items};
  return ToHandle<HMENU>(handle);
}

// Returns the number of characters copied, without the terminator. A missing number leaves an
// empty string in the buffer and returns 0, just as a registered empty string does.
int LoadString(HINSTANCE, UINT id, char* buffer, int capacity) {
  const std::string* text = FindIn(Resources().strings, static_cast<int>(id));
  if (!text) {
    detail::CopyText("", buffer, capacity);
    return 0;
  }
  return detail::CopyText(*text, buffer, capacity);
}

HACCEL LoadAccelerators(HINSTANCE, const char* tableName) {
  // Only numbers packed into the pointer are accepted, not names. Number 0 packs to a null pointer
  // and is therefore refused too.
  if (!tableName || !IS_INTRESOURCE(tableName)) return nullptr;
  int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(tableName));
  const std::vector<ACCEL>* entries = FindIn(Resources().accelerators, id);
  if (!entries) return nullptr;
  return CreateAcceleratorTable(entries->data(), static_cast<int>(entries->size()));
}

HMENU LoadMenu(HINSTANCE, const char* menuName) {
  if (!menuName || !IS_INTRESOURCE(menuName)) return nullptr;
  return detail::MenuFromResource(static_cast<int>(reinterpret_cast<std::uintptr_t>(menuName)));
}

}  // namespace platform

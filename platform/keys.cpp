/*
 * Answers key state queries from the installed source when there is one, and otherwise from the
 * set of keys that SetKeyDown maintains.
 */
#include "platform/keys.h"

#include <set>
#include <utility>

namespace platform {

namespace {
std::set<int>& KeysDown() {
  static std::set<int> keys;
  return keys;
}
std::function<bool(int)>& Source() {
  static std::function<bool(int)> source;
  return source;
}
}  // namespace

short GetKeyState(int virtualKey) {
  bool down = Source() ? Source()(virtualKey) : KeysDown().count(virtualKey) > 0;
  // As a short, 0x8000 is negative, so callers can test for a held key with `< 0`.
  return down ? static_cast<short>(0x8000) : 0;
}

void SetKeyStateSource(std::function<bool(int)> isDown) { Source() = std::move(isDown); }

void SetKeyDown(int virtualKey, bool down) {
  if (down) KeysDown().insert(virtualKey);
  else KeysDown().erase(virtualKey);
}

}  // namespace platform

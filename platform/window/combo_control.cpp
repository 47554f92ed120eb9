// "ComboBox": items in insertion order, one selection, searches that start after an index and
// wrap, and (for a drop-down list) the selected item as the window text.
#include "platform/window/controls.h"
#include "platform/window/state.h"
#include "platform/window/user_input.h"

namespace platform {

using model::ComboState;
using model::ControlKind;
using model::WindowRecord;

namespace {

// The height of the closed box for the 8-point font; the height given at creation is the
// dropped-down list's.
constexpr int kClosedHeight = 21;

// CBS_DROPDOWNLIST is made of the CBS_SIMPLE and CBS_DROPDOWN bits together, so the test compares
// the whole value; a plain non-zero test would accept the other two kinds as well.
bool IsDropDownList(const WindowRecord& record) {
  return (record.style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
}

int Count(const ComboState& combo) { return static_cast<int>(combo.items.size()); }

// Items after `startAfter` to the end, then from the first up to and including it.
LRESULT Search(const ComboState& combo, WPARAM startAfter, const char* text, bool exact) {
  int count = Count(combo);
  if (count == 0 || !text) return CB_ERR;
  // The index arrives as an unsigned WPARAM; going through LPARAM brings a -1 back as -1.
  int start = static_cast<int>(static_cast<LPARAM>(startAfter));
  // An index outside the list is treated as -1, which makes the first item the first one looked
  // at.
  if (start < -1 || start >= count) start = -1;
  std::string wanted = detail::AsciiLower(text);
  for (int step = 1; step <= count; ++step) {
    // With 3 items and start 1 the order is 2, 0, 1; with start -1 it is 0, 1, 2. The start item
    // itself is tried last, so a repeated search can find the same item again.
    int index = (start + step) % count;
    std::string item = detail::AsciiLower(combo.items[static_cast<std::size_t>(index)]);
    // The prefix form compares only as many characters as the wanted text has; an item shorter
    // than that does not match.
    bool found = exact ? item == wanted : item.compare(0, wanted.size(), wanted) == 0;
    if (found) return index;
  }
  return CB_ERR;
}

// Null when nothing is selected. The pointer leads into the item list, so use it before the items
// change.
const std::string* SelectedText(const WindowRecord& record) {
  const ComboState& combo = record.combo;
  if (combo.selected < 0 || combo.selected >= Count(combo)) return nullptr;
  return &combo.items[static_cast<std::size_t>(combo.selected)];
}

// Stores the index unchecked, so callers must pass a valid one or -1. Choosing the current index
// again tells the backend nothing.
void Select(HWND window, ComboState& combo, int index) {
  if (combo.selected == index) return;
  combo.selected = index;
  detail::Notify(window, WindowChange::Selection);
}

LRESULT AddItem(HWND window, ComboState& combo, const char* text) {
  combo.items.push_back(detail::TextOrEmpty(text));
  // The item is already in the list, so its index is the count less one, and a backend told of
  // ItemAdded can read it.
  int index = Count(combo) - 1;
  detail::Notify(window, WindowChange::ItemAdded, index);
  return index;
}

}  // namespace

void detail::SetUpCombo(WindowRecord& record) {
  // The creation height is saved before the rectangle shrinks. A drop-down created from top 10 to
  // bottom 210 keeps droppedHeight 200 and ends with bottom 31; a CBS_SIMPLE box keeps its full
  // rectangle.
  record.combo.droppedHeight = record.rect.bottom - record.rect.top;
  if ((record.style & CBS_DROPDOWNLIST) != CBS_SIMPLE) {
    record.rect.bottom = record.rect.top + kClosedHeight;
  }
}

LRESULT detail::ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  ComboState& combo = record->combo;
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case CB_ADDSTRING:
      return AddItem(window, combo, text);
    case CB_RESETCONTENT:
      combo.items.clear();
      combo.selected = -1;
      Notify(window, WindowChange::ItemsReset);
      return 1;
    case CB_GETCOUNT:
      return Count(combo);
    case CB_SETCURSEL: {
      int index = static_cast<int>(static_cast<LPARAM>(wParam));
      if (index < 0 || index >= Count(combo)) {
        Select(window, combo, -1);
        return CB_ERR;
      }
      Select(window, combo, index);
      return index;
    }
    case CB_GETCURSEL:
      return combo.selected < 0 ? CB_ERR : combo.selected;
    case CB_FINDSTRING:
      return Search(combo, wParam, text, false);
    case CB_FINDSTRINGEXACT:
      return Search(combo, wParam, text, true);
    case CB_SELECTSTRING: {
      LRESULT found = Search(combo, wParam, text, false);
      if (found != CB_ERR) Select(window, combo, static_cast<int>(found));
      return found;
    }
    case WM_GETTEXT:
      if (!IsDropDownList(*record)) break;
      {
        const std::string* selected = SelectedText(*record);
        return CopyText(selected ? *selected : std::string(), reinterpret_cast<char*>(lParam),
                        static_cast<int>(wParam));
      }
    case WM_GETTEXTLENGTH:
      if (!IsDropDownList(*record)) break;
      {
        const std::string* selected = SelectedText(*record);
        return selected ? static_cast<LRESULT>(selected->size()) : 0;
      }
    case WM_SETTEXT:
      // A drop-down list shows only its items.
      if (IsDropDownList(*record)) return CB_ERR;
      break;
    case WM_CHAR:
      if (IsDropDownList(*record)) {
        // A typed character selects the next item that begins with it, wrapping, as a user
        // choosing it would: the parent hears of the change.
        const char typed[2] = {static_cast<char>(wParam), '\0'};
        const LRESULT found = Search(combo, static_cast<WPARAM>(combo.selected), typed, false);
        if (found != CB_ERR && found != combo.selected) {
          Select(window, combo, static_cast<int>(found));
          NotifyParentCommand(window, CBN_SELCHANGE);
        }
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void combo::ResetContent(HWND combo) { SendMessage(combo, CB_RESETCONTENT, 0, 0); }

int combo::AddString(HWND combo, const char* text) {
  return static_cast<int>(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int combo::GetCount(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0)); }

int combo::SetCurSel(HWND combo, int index) {
  return static_cast<int>(SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0));
}

int combo::GetCurSel(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)); }

int combo::FindString(HWND combo, int startAfter, const char* prefix) {
  return static_cast<int>(SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(startAfter),
                                      reinterpret_cast<LPARAM>(prefix)));
}

int combo::FindStringExact(HWND combo, int startAfter, const char* text) {
  return static_cast<int>(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter),
                                      reinterpret_cast<LPARAM>(text)));
}

int combo::SelectString(HWND combo, int startAfter, const char* prefix) {
  return static_cast<int>(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(startAfter),
                                      reinterpret_cast<LPARAM>(prefix)));
}

// Reads the record directly instead of sending a message, so it checks the control kind and the
// index itself.
std::string combo::GetItemText(HWND combo, int index) {
  WindowRecord* record = model::Find(combo);
  if (!record || record->kind != ControlKind::Combo || index < 0 ||
      index >= Count(record->combo)) {
    return {};
  }
  return record->combo.items[static_cast<std::size_t>(index)];
}

bool user::PickComboItem(HWND combo, int index) {
  WindowRecord* record = model::Find(combo);
  if (!record || record->kind != ControlKind::Combo || !model::ReachableByUser(combo) ||
      index < 0 || index >= Count(record->combo)) {
    return false;
  }
  // The click that opens the list gives the box the focus.
  SetFocus(combo);
  record = model::Find(combo);
  if (!record) return false;
  if (record->combo.selected == index) return true;
  Select(combo, record->combo, index);
  detail::NotifyParentCommand(combo, CBN_SELCHANGE);
  return true;
}

}  // namespace platform

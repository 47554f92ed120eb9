// "SysListView32" in report view: columns, rows of texts and item states with a check box as the
// state image (1 clear, 2 set).
#include <algorithm>

#include "platform/window/controls.h"
#include "platform/window/state.h"
#include "platform/window/user_input.h"

namespace platform {

using model::ControlKind;
using model::ListRow;
using model::ListViewState;
using model::WindowRecord;

namespace {

constexpr UINT kClearCheck = 1;
constexpr UINT kSetCheck = 2;

// The state image number sits in bits 12 to 15, above the other item state bits: a state of 0x2001
// gives 2.
UINT StateImage(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

int RowCount(const ListViewState& list) { return static_cast<int>(list.rows.size()); }

// Row numbers travel as unsigned WPARAM. The signed cast turns a row sent as -1 back into -1, so
// it is refused here and not taken for a huge index.
bool ValidRow(const ListViewState& list, WPARAM row) {
  int index = static_cast<int>(static_cast<LPARAM>(row));
  return index >= 0 && index < RowCount(list);
}

// Does no range check of its own; callers must have passed the same row through ValidRow first.
ListRow& RowAt(ListViewState& list, WPARAM row) {
  return list.rows[static_cast<std::size_t>(static_cast<LPARAM>(row))];
}

// Adds a clear box only where the row has no state image yet, so a row that already has a tick
// keeps it and repeated calls change nothing.
void GiveCheckBox(ListViewState& list, ListRow& row) {
  if ((list.extendedStyle & LVS_EX_CHECKBOXES) && StateImage(row.state) == 0) {
    row.state |= INDEXTOSTATEIMAGEMASK(kClearCheck);
  }
}

LRESULT SetExtendedStyle(HWND window, ListViewState& list, WPARAM mask, LPARAM styles) {
  DWORD previous = list.extendedStyle;
  // A mask of 0 means that all styles are replaced. Otherwise only masked bits change: previous
  // 0x24 with mask 0x4 and styles 0 becomes 0x20.
  DWORD changing = mask ? static_cast<DWORD>(mask) : 0xFFFFFFFFu;
  list.extendedStyle = (previous & ~changing) | (static_cast<DWORD>(styles) & changing);
  // Rows inserted before check boxes were switched on get theirs now. Switching the style off
  // leaves the state images in the rows, so old ticks are back when it is switched on again.
  for (ListRow& row : list.rows) GiveCheckBox(list, row);
  detail::Notify(window, WindowChange::Style);
  return previous;
}

LRESULT InsertColumn(HWND window, ListViewState& list, WPARAM where, const LVCOLUMN* column) {
  if (!column) return -1;
  // A position past the end appends. So does a negative one, because it arrives as a very large
  // unsigned number.
  std::size_t index = std::min(static_cast<std::size_t>(where), list.columns.size());
  model::ListColumn inserted;
  if (column->mask & LVCF_TEXT) inserted.heading = detail::TextOrEmpty(column->pszText);
  if (column->mask & LVCF_WIDTH) inserted.width = column->cx;
  list.columns.insert(list.columns.begin() + static_cast<std::ptrdiff_t>(index), inserted);
  detail::Notify(window, WindowChange::Columns);
  return static_cast<LRESULT>(index);
}

// Creates a whole row, so an item that names a subitem is refused with -1. The position is
// clamped: with 3 rows, 99 inserts at 3 and -5 at 0, and the index really used is returned.
LRESULT InsertRow(HWND window, ListViewState& list, const LVITEM* item) {
  if (!item || item->iSubItem != 0) return -1;
  int index = std::clamp(item->iItem, 0, RowCount(list));
  ListRow row;
  row.texts.push_back(item->mask & LVIF_TEXT ? detail::TextOrEmpty(item->pszText) : std::string());
  if (item->mask & LVIF_STATE) row.state = item->state & item->stateMask;
  // Must follow the state assignment, so that a state image given by the caller wins over the
  // default clear box.
  GiveCheckBox(list, row);
  list.rows.insert(list.rows.begin() + index, row);
  detail::Notify(window, WindowChange::ItemAdded, index);
  return index;
}

// Row -1 addresses every row and returns 1 even for an empty list; any other row that does not
// exist returns 0 and changes nothing.
LRESULT SetRowState(HWND window, ListViewState& list, WPARAM which, const LVITEM* item) {
  if (!item) return 0;
  int index = static_cast<int>(static_cast<LPARAM>(which));
  if (index != -1 && !ValidRow(list, which)) return 0;
  for (int row = 0; row < RowCount(list); ++row) {
    if (index != -1 && row != index) continue;
    UINT& state = list.rows[static_cast<std::size_t>(row)].state;
    // Only bits in the mask change: state 0x1001 with mask 0xF000 and new bits 0x2000 becomes
    // 0x2001, so a selection survives a tick.
    state = (state & ~item->stateMask) | (item->state & item->stateMask);
    detail::Notify(window, WindowChange::ItemChanged, row);
  }
  return 1;
}

// A column for which the row holds no text reads as an empty string, and a negative column is
// taken as column 0. A missing row returns 0.
LRESULT RowText(ListViewState& list, WPARAM which, LVITEM* item) {
  if (!item || !ValidRow(list, which)) return 0;
  const ListRow& row = RowAt(list, which);
  std::size_t column = static_cast<std::size_t>(std::max(item->iSubItem, 0));
  const std::string text = column < row.texts.size() ? row.texts[column] : std::string();
  return detail::CopyText(text, item->pszText, item->cchTextMax);
}

}  // namespace

// The structures behind lParam are used only during the call, so the wrappers below can pass
// addresses of local variables through the synchronous SendMessage.
LRESULT detail::ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  ListViewState& list = record->list;
  switch (message) {
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
      return SetExtendedStyle(window, list, wParam, lParam);
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return list.extendedStyle;
    case LVM_INSERTCOLUMN:
      return InsertColumn(window, list, wParam, reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_INSERTITEM:
      return InsertRow(window, list, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_DELETEALLITEMS:
      // Only the rows go; columns and extended style stay.
      list.rows.clear();
      Notify(window, WindowChange::ItemsReset);
      return 1;
    case LVM_GETITEMCOUNT:
      return RowCount(list);
    case LVM_SETITEMSTATE:
      return SetRowState(window, list, wParam, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_GETITEMSTATE:
      // A missing row reads as 0, which a caller cannot tell from a row with none of the asked
      // bits set.
      return ValidRow(list, wParam) ? RowAt(list, wParam).state & static_cast<UINT>(lParam) : 0;
    case LVM_GETITEMTEXT:
      return RowText(list, wParam, reinterpret_cast<LVITEM*>(lParam));
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

DWORD listview::SetExtendedStyle(HWND list, DWORD styles) {
  // The mask of 0 makes this a full replacement: styles not passed here are switched off.
  return static_cast<DWORD>(
      SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(styles)));
}

DWORD listview::GetExtendedStyle(HWND list) {
  return static_cast<DWORD>(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

int listview::InsertColumn(HWND list, int index, const char* heading, int width) {
  LVCOLUMN column;
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  // The cast is needed because the structure also serves calls that write text; InsertColumn above
  // only reads through it.
  column.pszText = const_cast<char*>(heading);
  column.cx = width;
  return static_cast<int>(SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(&column)));
}

int listview::InsertItem(HWND list, int row, const char* text) {
  LVITEM item;
  // With only LVIF_TEXT in the mask, InsertRow ignores the state fields, and a check box comes
  // from GiveCheckBox alone.
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<char*>(text);
  return static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL listview::DeleteAllItems(HWND list) {
  return static_cast<BOOL>(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
}

int listview::GetItemCount(HWND list) {
  return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
}

// The item's own mask is left alone since SetRowState looks only at state and stateMask. Passing
// row -1 changes all rows.
BOOL listview::SetItemState(HWND list, int row, UINT state, UINT mask) {
  LVITEM item;
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                       reinterpret_cast<LPARAM>(&item)));
}

UINT listview::GetItemState(HWND list, int row, UINT mask) {
  return static_cast<UINT>(
      SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), static_cast<LPARAM>(mask)));
}

// The mask restricts the change to the state image, so the other item states stay. Unlike
// user::SetListCheck, SetRowState sends the parent no LVN_ITEMCHANGING or LVN_ITEMCHANGED.
BOOL listview::SetCheckState(HWND list, int row, bool checked) {
  return SetItemState(list, row, INDEXTOSTATEIMAGEMASK(checked ? kSetCheck : kClearCheck),
                      LVIS_STATEIMAGEMASK);
}

// False also for a row that does not exist or has no check box, since its state image reads as 0.
bool listview::GetCheckState(HWND list, int row) {
  return StateImage(GetItemState(list, row, LVIS_STATEIMAGEMASK)) == kSetCheck;
}

int listview::GetItemText(HWND list, int row, int column, char* buffer, int capacity) {
  LVITEM item;
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = capacity;
  return static_cast<int>(SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row),
                                      reinterpret_cast<LPARAM>(&item)));
}

// The result tells whether the user could click the box, not whether the tick changed: a box
// already as wanted and a change refused by the parent both return true.
bool user::SetListCheck(HWND list, int row, bool checked) {
  WindowRecord* record = model::Find(list);
  if (!record || record->kind != ControlKind::ListView || !model::ReachableByUser(list) ||
      !(record->list.extendedStyle & LVS_EX_CHECKBOXES) ||
      !ValidRow(record->list, static_cast<WPARAM>(row))) {
    return false;
  }
  UINT oldState = RowAt(record->list, static_cast<WPARAM>(row)).state;
  UINT image = checked ? kSetCheck : kClearCheck;
  // Leaves before any notification, so a handler does not hear of a change that is none.
  if (StateImage(oldState) == image) return true;
  NMLISTVIEW change;
  change.iItem = row;
  change.uChanged = LVIF_STATE;
  change.uOldState = oldState;
  // Carries the complete new state, not just the image: ticking a row in state 0x1001 announces
  // 0x2001.
  change.uNewState = (oldState & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(image);
  // The parent is asked before anything is stored; a nonzero answer to LVN_ITEMCHANGING refuses
  // the change.
  if (detail::NotifyParent(list, change.hdr, LVN_ITEMCHANGING) != 0) return true;
  // The handler may have destroyed the list or deleted rows, so the record and the row must be
  // looked up again before they are written.
  record = model::Find(list);
  if (!record || !ValidRow(record->list, static_cast<WPARAM>(row))) return true;
  // Stored before LVN_ITEMCHANGED goes out, so a handler that calls GetCheckState sees the new
  // tick.
  RowAt(record->list, static_cast<WPARAM>(row)).state = change.uNewState;
  detail::Notify(list, WindowChange::ItemChanged, row);
  detail::NotifyParent(list, change.hdr, LVN_ITEMCHANGED);
  return true;
}

}  // namespace platform

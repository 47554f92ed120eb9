// "SysTreeView32": items with text under parents, in insertion order, expanded or not, and one
// caret (selected) item.
#include <algorithm>

#include "platform/window/controls.h"
#include "platform/window/state.h"
#include "platform/window/user_input.h"

namespace platform {

using model::ControlKind;
using model::TreeItem;
using model::TreeViewState;
using model::WindowRecord;

namespace {

// Null and TVI_ROOT both stand for the invisible root above the top-level items.
bool IsRootHandle(HTREEITEM item) { return !item || item == TVI_ROOT; }

TreeItem* Item(TreeViewState& tree, HTREEITEM item) {
  auto found = tree.items.find(item);
  return found == tree.items.end() ? nullptr : &found->second;
}

// The ordered list that holds the children of `parent`, or null when that item does not exist.
// Adding items to the map does not move the list, but erasing the parent destroys it.
std::vector<HTREEITEM>* Siblings(TreeViewState& tree, HTREEITEM parent) {
  if (IsRootHandle(parent)) return &tree.roots;
  TreeItem* parentItem = Item(tree, parent);
  return parentItem ? &parentItem->children : nullptr;
}

// Returns the new handle, or 0 when the parent is unknown. With siblings A and C, inserting after
// A gives A, new, C; an hInsertAfter that is not among the siblings puts the item last.
LRESULT Insert(HWND window, TreeViewState& tree, const TVINSERTSTRUCT* insert) {
  if (!insert) return 0;
  std::vector<HTREEITEM>* siblings = Siblings(tree, insert->hParent);
  if (!siblings) return 0;
  auto at = siblings->end();
  if (insert->hInsertAfter == TVI_FIRST) {
    at = siblings->begin();
  } else if (insert->hInsertAfter != TVI_LAST) {
    auto after = std::find(siblings->begin(), siblings->end(), insert->hInsertAfter);
    if (after != siblings->end()) at = after + 1;
  }
  HTREEITEM handle = detail::ToHandle<HTREEITEM>(detail::NewHandle());
  TreeItem item;
  if (insert->item.mask & TVIF_TEXT) item.text = detail::TextOrEmpty(insert->item.pszText);
  // Top-level items always store null, never TVI_ROOT, so asking for their parent gives null and
  // walks up the tree end there.
  item.parent = IsRootHandle(insert->hParent) ? nullptr : insert->hParent;
  siblings->insert(at, handle);
  tree.items[handle] = item;
  detail::Notify(window, WindowChange::ItemAdded, reinterpret_cast<std::intptr_t>(handle));
  return reinterpret_cast<LRESULT>(handle);
}

// Removes the records of the item and everything below it, and clears the caret if it was among
// them, so the caret never names an erased item. The item's entry in its parent's list is not
// touched; Delete takes it out beforehand.
void EraseSubtree(TreeViewState& tree, HTREEITEM item) {
  TreeItem* found = Item(tree, item);
  if (!found) return;
  for (HTREEITEM child : std::vector<HTREEITEM>(found->children)) EraseSubtree(tree, child);
  if (tree.caret == item) tree.caret = nullptr;
  tree.items.erase(item);
}

LRESULT Delete(HWND window, TreeViewState& tree, HTREEITEM item) {
  // A null handle counts as the root here, so passing one empties the whole tree. The result is 1
  // even if the tree was already empty.
  if (IsRootHandle(item)) {
    tree.items.clear();
    tree.roots.clear();
    tree.caret = nullptr;
    detail::Notify(window, WindowChange::ItemsReset);
    return 1;
  }
  TreeItem* found = Item(tree, item);
  if (!found) return 0;
  // Must come before EraseSubtree, which destroys the record that `found` points to.
  std::vector<HTREEITEM>* siblings = Siblings(tree, found->parent);
  if (siblings) siblings->erase(std::remove(siblings->begin(), siblings->end(), item), siblings->end());
  EraseSubtree(tree, item);
  detail::Notify(window, WindowChange::ItemRemoved, reinterpret_cast<std::intptr_t>(item));
  return 1;
}

// Returns 1 for an item with children even if it was already in the wanted state; only a real
// change is reported. An item without children cannot be expanded and gives 0.
LRESULT Expand(HWND window, TreeViewState& tree, WPARAM action, HTREEITEM handle) {
  TreeItem* item = Item(tree, handle);
  if (!item || item->children.empty()) return 0;
  bool expanded = item->expanded;
  // Only the two low bits choose the action; flags above them are ignored.
  switch (action & 0x3) {
    case TVE_EXPAND:
      expanded = true;
      break;
    case TVE_COLLAPSE:
      expanded = false;
      break;
    case TVE_TOGGLE:
      expanded = !expanded;
      break;
    default:
      return 0;
  }
  if (expanded != item->expanded) {
    item->expanded = expanded;
    detail::Notify(window, WindowChange::ItemChanged, reinterpret_cast<std::intptr_t>(handle));
  }
  return 1;
}

HTREEITEM NextSibling(TreeViewState& tree, HTREEITEM handle) {
  TreeItem* item = Item(tree, handle);
  if (!item) return nullptr;
  // An existing item always has such a list: deleting a parent removes its whole subtree, so no
  // item is left with an erased parent.
  std::vector<HTREEITEM>* siblings = Siblings(tree, item->parent);
  auto at = std::find(siblings->begin(), siblings->end(), handle);
  if (at == siblings->end() || at + 1 == siblings->end()) return nullptr;
  return *(at + 1);
}

HTREEITEM NextItem(TreeViewState& tree, WPARAM relation, HTREEITEM handle) {
  switch (relation) {
    case TVGN_ROOT:
      return tree.roots.empty() ? nullptr : tree.roots.front();
    case TVGN_CARET:
      return tree.caret;
    case TVGN_CHILD: {
      // With null or TVI_ROOT as the handle this gives the first top-level item, the same as
      // TVGN_ROOT.
      std::vector<HTREEITEM>* children = Siblings(tree, handle);
      return children && !children->empty() ? children->front() : nullptr;
    }
    case TVGN_PARENT: {
      TreeItem* item = Item(tree, handle);
      return item ? item->parent : nullptr;
    }
    case TVGN_NEXT:
      return NextSibling(tree, handle);
    default:
      return nullptr;
  }
}

// The caret item moves; its parents open so that it can be seen.
void MoveCaret(HWND window, TreeViewState& tree, HTREEITEM handle) {
  // Starts at the parent, so the item's own expanded state is unchanged. A null handle opens
  // nothing and just clears the caret. The opened parents are not reported one by one; the backend
  // gets the single Selection change.
  for (TreeItem* up = Item(tree, handle) ? Item(tree, Item(tree, handle)->parent) : nullptr; up;
       up = Item(tree, up->parent)) {
    up->expanded = true;
  }
  tree.caret = handle;
  detail::Notify(window, WindowChange::Selection, reinterpret_cast<std::intptr_t>(handle));
}

// A null handle clears the selection. Selecting the item that is already the caret succeeds
// without reopening its parents. The parent window gets no TVN_ messages on this path, unlike in
// user::SelectTreeItem.
LRESULT SelectItem(HWND window, TreeViewState& tree, WPARAM relation, HTREEITEM handle) {
  if (relation != TVGN_CARET) return 0;
  if (handle && !Item(tree, handle)) return 0;
  if (tree.caret != handle) MoveCaret(window, tree, handle);
  return 1;
}

// Fills only the fields requested in the mask. For an expanded and selected item, a stateMask of
// TVIS_EXPANDED returns that bit alone.
LRESULT GetItem(TreeViewState& tree, TVITEM* request) {
  if (!request) return 0;
  TreeItem* item = Item(tree, request->hItem);
  if (!item) return 0;
  if (request->mask & TVIF_TEXT) {
    detail::CopyText(item->text, request->pszText, request->cchTextMax);
  }
  if (request->mask & TVIF_STATE) {
    UINT state = (item->expanded ? TVIS_EXPANDED : 0) |
                 (tree.caret == request->hItem ? TVIS_SELECTED : 0);
    request->state = state & request->stateMask;
  }
  return 1;
}

TVITEM Describe(HTREEITEM handle) {
  TVITEM item;
  item.mask = TVIF_HANDLE;
  item.hItem = handle;
  return item;
}

}  // namespace

LRESULT detail::TreeViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = model::Find(window);
  if (!record) return 0;
  TreeViewState& tree = record->tree;
  // For messages that carry a structure this value is no handle; it is only converted here, and
  // those cases read lParam themselves.
  HTREEITEM handle = reinterpret_cast<HTREEITEM>(lParam);
  switch (message) {
    case TVM_INSERTITEM:
      return Insert(window, tree, reinterpret_cast<const TVINSERTSTRUCT*>(lParam));
    case TVM_DELETEITEM:
      return Delete(window, tree, handle);
    case TVM_EXPAND:
      return Expand(window, tree, wParam, handle);
    case TVM_GETCOUNT:
      return static_cast<LRESULT>(tree.items.size());
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(NextItem(tree, wParam, handle));
    case TVM_SELECTITEM:
      return SelectItem(window, tree, wParam, handle);
    case TVM_GETITEM:
      return GetItem(tree, reinterpret_cast<TVITEM*>(lParam));
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

HTREEITEM treeview::InsertItem(HWND tree, HTREEITEM parent, HTREEITEM after, const char* text) {
  TVINSERTSTRUCT insert;
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT;
  // Dropping const is fine for TreeViewProc, which only copies the text into the new item.
  insert.item.pszText = const_cast<char*>(text);
  return reinterpret_cast<HTREEITEM>(
      SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
}

BOOL treeview::Expand(HWND tree, HTREEITEM item, WPARAM action) {
  return static_cast<BOOL>(SendMessage(tree, TVM_EXPAND, action, reinterpret_cast<LPARAM>(item)));
}

BOOL treeview::DeleteItem(HWND tree, HTREEITEM item) {
  return static_cast<BOOL>(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL treeview::DeleteAllItems(HWND tree) { return DeleteItem(tree, TVI_ROOT); }

int treeview::GetCount(HWND tree) { return static_cast<int>(SendMessage(tree, TVM_GETCOUNT, 0, 0)); }

BOOL treeview::Select(HWND tree, HTREEITEM item) {
  return static_cast<BOOL>(
      SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
}

namespace {
HTREEITEM Next(HWND tree, WPARAM relation, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(
      SendMessage(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}
}  // namespace

HTREEITEM treeview::GetSelection(HWND tree) { return Next(tree, TVGN_CARET, nullptr); }
HTREEITEM treeview::GetRoot(HWND tree) { return Next(tree, TVGN_ROOT, nullptr); }
HTREEITEM treeview::GetParent(HWND tree, HTREEITEM item) { return Next(tree, TVGN_PARENT, item); }
HTREEITEM treeview::GetChild(HWND tree, HTREEITEM item) { return Next(tree, TVGN_CHILD, item); }
HTREEITEM treeview::GetNextSibling(HWND tree, HTREEITEM item) {
  return Next(tree, TVGN_NEXT, item);
}

bool treeview::IsExpanded(HWND tree, HTREEITEM item) {
  TVITEM request = Describe(item);
  request.mask |= TVIF_STATE;
  request.stateMask = TVIS_EXPANDED;
  SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&request));
  return (request.state & TVIS_EXPANDED) != 0;
}

// Returns FALSE for an unknown item and leaves the buffer as it was.
BOOL treeview::GetItemText(HWND tree, HTREEITEM item, char* buffer, int capacity) {
  TVITEM request = Describe(item);
  request.mask |= TVIF_TEXT;
  request.pszText = buffer;
  request.cchTextMax = capacity;
  return static_cast<BOOL>(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&request)));
}

// Acts as a mouse click: asks the parent, moves the caret, then announces the change. True means
// the click could take place, not that the selection moved, so it is also returned when the parent
// refuses or the item was already selected.
bool user::SelectTreeItem(HWND tree, HTREEITEM item) {
  WindowRecord* record = model::Find(tree);
  if (!record || record->kind != ControlKind::TreeView || !model::ReachableByUser(tree) ||
      !Item(record->tree, item)) {
    return false;
  }
  HTREEITEM old = record->tree.caret;
  if (old == item) return true;
  NMTREEVIEW change;
  change.action = TVC_BYMOUSE;
  change.itemOld = Describe(old);
  change.itemNew = Describe(item);
  // A nonzero answer from the parent keeps the old selection.
  if (detail::NotifyParent(tree, change.hdr, TVN_SELCHANGING) != 0) return true;
  // The parent's handler may have destroyed the tree or deleted the item, so both are looked up
  // again before the caret moves.
  record = model::Find(tree);
  if (!record || !Item(record->tree, item)) return true;
  MoveCaret(tree, record->tree, item);
  // Sent after the caret has moved, so a handler calling GetSelection gets the new item.
  detail::NotifyParent(tree, change.hdr, TVN_SELCHANGED);
  return true;
}

// The item is selected first, as the first click of a double click would do. NM_DBLCLK follows
// even if the parent refused the selection, and is dropped if the tree no longer exists.
bool user::DoubleClickTreeItem(HWND tree, HTREEITEM item) {
  if (!SelectTreeItem(tree, item)) return false;
  NMHDR header;
  detail::NotifyParent(tree, header, NM_DBLCLK);
  return true;
}

}  // namespace platform

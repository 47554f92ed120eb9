// "SysTreeView32": a wxTreeCtrl under a hidden root, so the model's several roots show as roots.
// SelectItem makes wx report a selection change as if the user had acted, so the mirror selects
// quietly. wx also selects an item by itself when it is idle and nothing is selected (the parent
// of a deleted selected item, or the root): only a selection change that comes while the user
// clicks or types in the tree is let through.
#include <wx/settings.h>
#include <wx/treectrl.h>

#include <map>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

struct ItemHandle : wxTreeItemData {
  explicit ItemHandle(HTREEITEM item) : item(item) {}
  HTREEITEM item;
};

long TreeStyle(const model::WindowRecord& record) {
  long style = wxTR_HIDE_ROOT | wxTR_SINGLE;
  if (record.style & TVS_HASBUTTONS) style |= wxTR_HAS_BUTTONS;
  else style |= wxTR_NO_BUTTONS;
  if (!(record.style & TVS_HASLINES)) style |= wxTR_NO_LINES;
  if (record.style & TVS_LINESATROOT) style |= wxTR_LINES_AT_ROOT;
  if (record.style & TVS_FULLROWSELECT) style |= wxTR_FULL_ROW_HIGHLIGHT;
  style |= (record.exStyle & WS_EX_CLIENTEDGE) ? wxBORDER_SUNKEN : wxBORDER_NONE;
  return style;
}

class TreeMirror : public Mirror {
 public:
  TreeMirror(HWND window, wxWindow* parent) : Mirror(window) {
    tree_ = new wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, TreeStyle(*Record()));
    enabledBackground_ = tree_->GetBackgroundColour();
    enabledText_ = tree_->GetForegroundColour();
    Adopt(tree_);
    {
      Quietly quietly(*this);
      root_ = tree_->AddRoot(wxString());
    }
    ShowEnabled();
    ShowAll();
    BindInput(widget, wxEVT_LEFT_DOWN, window, &TreeMirror::OnUserAction);
    BindInput(widget, wxEVT_LEFT_DCLICK, window, &TreeMirror::OnUserAction);
    BindInput(widget, wxEVT_KEY_DOWN, window, &TreeMirror::OnUserAction);
    BindInput(widget, wxEVT_TREE_SEL_CHANGING, window, &TreeMirror::OnSelecting);
    BindInput(widget, wxEVT_TREE_SEL_CHANGED, window, &TreeMirror::OnSelect);
    BindInput(widget, wxEVT_LEFT_DCLICK, window, &TreeMirror::OnDoubleClick);
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    const HTREEITEM item = reinterpret_cast<HTREEITEM>(detail);
    Quietly quietly(*this);
    switch (change) {
      case WindowChange::ItemsReset:
        tree_->DeleteChildren(root_);
        shown_.clear();
        break;
      case WindowChange::ItemAdded:
        ShowItem(item);
        break;
      case WindowChange::ItemRemoved:
        RemoveItem(item);
        break;
      case WindowChange::ItemChanged:
        ShowItemState(item);
        break;
      case WindowChange::Selection:
        ShowSelection();
        break;
      case WindowChange::Text:
        break;  // a tree shows no window text
      case WindowChange::Enabled:
        Mirror::Changed(change, detail);
        ShowEnabled();
        break;
      default:
        Mirror::Changed(change, detail);
        break;
    }
  }

 private:
  // wx draws its tree the same enabled or not; Win32 greys a disabled one.
  void ShowEnabled() {
    const model::WindowRecord* record = Record();
    if (!record) return;
    const bool enabled = record->enabled();
    tree_->SetBackgroundColour(enabled ? enabledBackground_ : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    tree_->SetForegroundColour(enabled ? enabledText_ : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    tree_->Refresh();
  }

  const model::TreeItem* Item(HTREEITEM item) const { return model::FindTreeItem(handle, item); }

  void ShowAll() {
    const model::WindowRecord* record = Record();
    Quietly quietly(*this);
    tree_->DeleteChildren(root_);
    shown_.clear();
    for (HTREEITEM rootItem : record->tree.roots) ShowSubtree(rootItem);
    ShowSelection();
  }

  void ShowSubtree(HTREEITEM item) {
    ShowItem(item);
    if (const model::TreeItem* record = Item(item)) {
      for (HTREEITEM child : record->children) ShowSubtree(child);
      ShowItemState(item);
    }
  }

  // Inserts an item at its place among its siblings.
  void ShowItem(HTREEITEM item) {
    const model::TreeItem* record = Item(item);
    const model::WindowRecord* tree = Record();
    if (!record || !tree || shown_.count(item)) return;
    wxTreeItemId parent = root_;
    const std::vector<HTREEITEM>* siblings = &tree->tree.roots;
    if (record->parent) {
      auto found = shown_.find(record->parent);
      const model::TreeItem* parentRecord = Item(record->parent);
      if (found == shown_.end() || !parentRecord) return;
      parent = found->second;
      siblings = &parentRecord->children;
    }
    std::size_t before = 0;
    for (HTREEITEM sibling : *siblings) {
      if (sibling == item) break;
      if (shown_.count(sibling)) ++before;
    }
    shown_[item] = tree_->InsertItem(parent, before, DisplayText(record->text), -1, -1, new ItemHandle(item));
    // An item expanded before it had children opens once it has one.
    if (record->parent) ShowItemState(record->parent);
  }

  void ShowItemState(HTREEITEM item) {
    const model::TreeItem* record = Item(item);
    auto found = shown_.find(item);
    if (!record || found == shown_.end()) return;
    tree_->SetItemText(found->second, DisplayText(record->text));
    if (record->expanded && !tree_->IsExpanded(found->second) && tree_->ItemHasChildren(found->second)) {
      tree_->Expand(found->second);
    } else if (!record->expanded && tree_->IsExpanded(found->second)) {
      tree_->Collapse(found->second);
    }
  }

  void RemoveItem(HTREEITEM item) {
    auto found = shown_.find(item);
    if (found == shown_.end()) return;
    const wxTreeItemId id = found->second;
    ForgetSubtree(id);
    tree_->Delete(id);
  }

  void ForgetSubtree(const wxTreeItemId& id) {
    if (auto* data = static_cast<ItemHandle*>(tree_->GetItemData(id))) shown_.erase(data->item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(id, cookie); child.IsOk();
         child = tree_->GetNextChild(id, cookie)) {
      ForgetSubtree(child);
    }
  }

  void ShowSelection() {
    const model::WindowRecord* record = Record();
    Quietly quietly(*this);
    auto found = record ? shown_.find(record->tree.caret) : shown_.end();
    if (found == shown_.end()) {
      tree_->UnselectAll();
    } else if (tree_->GetSelection() != found->second) {
      tree_->SelectItem(found->second);
    }
  }

  HTREEITEM HandleOf(const wxTreeItemId& id) const {
    if (!id.IsOk()) return nullptr;
    auto* data = static_cast<ItemHandle*>(tree_->GetItemData(id));
    return data ? data->item : nullptr;
  }

  // The tree handles the event after this; the mark is taken away once wx has handled it.
  void OnUserAction(wxEvent& event) {
    event.Skip();
    userActing_ = true;
    const HWND window = handle;
    tree_->CallAfter([window] {
      if (TreeMirror* self = FindMirrorOf<TreeMirror>(window)) self->userActing_ = false;
    });
  }

  void OnSelecting(wxTreeEvent& event) {
    if (!userActing_) event.Veto();
  }

  void OnSelect(wxTreeEvent& event) {
    const HWND window = handle;
    const bool taken = user::SelectTreeItem(window, HandleOf(event.GetItem()));
    if (TreeMirror* self = FindMirrorOf<TreeMirror>(window); self && !taken) self->ShowSelection();
  }

  void OnDoubleClick(wxMouseEvent& event) {
    int flags = 0;
    const HTREEITEM item = HandleOf(tree_->HitTest(event.GetPosition(), flags));
    // Expanding and collapsing on a double-click stay the widget's own.
    event.Skip();
    if (!item || !(flags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMRIGHT))) return;
    const HWND window = handle;
    user::DoubleClickTreeItem(window, item);
    if (TreeMirror* self = FindMirrorOf<TreeMirror>(window)) self->ShowSelection();
  }

  wxTreeCtrl* tree_ = nullptr;
  wxColour enabledBackground_;
  wxColour enabledText_;
  wxTreeItemId root_;
  std::map<HTREEITEM, wxTreeItemId> shown_;
  bool userActing_ = false;
};

}  // namespace

std::unique_ptr<Mirror> CreateTreeMirror(HWND window, wxWindow* parent) {
  return std::make_unique<TreeMirror>(window, parent);
}

}  // namespace platform::wx

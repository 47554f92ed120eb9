// "SysListView32" in report view: a wxListCtrl. Only a row's check box is user input the model
// takes (LVN_ITEMCHANGING / LVN_ITEMCHANGED); wx reports CheckItem and SetItemState made by the
// mirror itself as if the user had acted, so those are made quietly. Space toggles the check of
// the focused row as it does on Win32 (GTK's list does not).
#include <wx/listctrl.h>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

constexpr UINT kCheckedImage = 2 << 12;  // state image 2: a set check box

long ListStyle(const model::WindowRecord& record) {
  long style = wxLC_REPORT;
  if (record.style & LVS_SINGLESEL) style |= wxLC_SINGLE_SEL;
  if (record.style & LVS_NOSORTHEADER) style |= wxLC_NO_SORT_HEADER;
  if (record.list.extendedStyle & LVS_EX_GRIDLINES) style |= wxLC_HRULES | wxLC_VRULES;
  style |= (record.exStyle & WS_EX_CLIENTEDGE) ? wxBORDER_SUNKEN : wxBORDER_NONE;
  return style;
}

bool Checked(const model::ListRow& row) { return (row.state & LVIS_STATEIMAGEMASK) == kCheckedImage; }

class ListMirror : public Mirror {
 public:
  ListMirror(HWND window, wxWindow* parent) : Mirror(window) {
    list_ = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, ListStyle(*Record()));
    Adopt(list_);
    ShowStyle();
    ShowColumns();
    ShowRows();
    BindInput(widget, wxEVT_LIST_ITEM_CHECKED, window, &ListMirror::OnCheck);
    BindInput(widget, wxEVT_LIST_ITEM_UNCHECKED, window, &ListMirror::OnCheck);
    BindInput(widget, wxEVT_LIST_KEY_DOWN, window, &ListMirror::OnKey);
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    const model::WindowRecord* record = Record();
    if (!record) return;
    Quietly quietly(*this);
    switch (change) {
      case WindowChange::Style:
        ShowStyle();
        break;
      case WindowChange::Columns:
        ShowColumns();
        ShowRows();
        break;
      case WindowChange::ItemsReset:
        list_->DeleteAllItems();
        break;
      case WindowChange::ItemAdded:
        // Rows wait for the first column: a report view holds none without one.
        if (detail >= 0 && static_cast<std::size_t>(detail) < record->list.rows.size() &&
            list_->GetColumnCount() > 0) {
          list_->InsertItem(static_cast<long>(detail), wxString());
          ShowRow(static_cast<int>(detail));
        }
        break;
      case WindowChange::ItemRemoved:
        if (detail >= 0 && detail < list_->GetItemCount()) list_->DeleteItem(static_cast<long>(detail));
        break;
      case WindowChange::ItemChanged:
        if (detail >= 0 && detail < list_->GetItemCount()) ShowRow(static_cast<int>(detail));
        break;
      case WindowChange::Text:
        break;  // a list shows no window text
      default:
        Mirror::Changed(change, detail);
        break;
    }
  }

 private:
  void ShowStyle() {
    const model::WindowRecord* record = Record();
    Quietly quietly(*this);
    const bool gridLines = (record->list.extendedStyle & LVS_EX_GRIDLINES) != 0;
    list_->SetSingleStyle(wxLC_HRULES, gridLines);
    list_->SetSingleStyle(wxLC_VRULES, gridLines);
    const bool checkBoxes = (record->list.extendedStyle & LVS_EX_CHECKBOXES) != 0;
    if (list_->HasCheckBoxes() != checkBoxes) {
      list_->EnableCheckBoxes(checkBoxes);
      ShowRows();
    }
  }

  void ShowColumns() {
    const model::WindowRecord* record = Record();
    Quietly quietly(*this);
    list_->DeleteAllColumns();
    int index = 0;
    for (const model::ListColumn& column : record->list.columns) {
      list_->InsertColumn(index++, DisplayText(column.heading), wxLIST_FORMAT_LEFT, column.width);
    }
  }

  void ShowRows() {
    const model::WindowRecord* record = Record();
    Quietly quietly(*this);
    list_->DeleteAllItems();
    if (list_->GetColumnCount() == 0) return;
    for (std::size_t i = 0; i < record->list.rows.size(); ++i) {
      list_->InsertItem(static_cast<long>(i), wxString());
      ShowRow(static_cast<int>(i));
    }
  }

  void ShowRow(int index) {
    const model::WindowRecord* record = Record();
    if (!record || static_cast<std::size_t>(index) >= record->list.rows.size()) return;
    Quietly quietly(*this);
    const model::ListRow& row = record->list.rows[index];
    const int columns = list_->GetColumnCount();
    for (int column = 0; column < columns; ++column) {
      const std::string text =
          static_cast<std::size_t>(column) < row.texts.size() ? row.texts[column] : std::string();
      list_->SetItem(index, column, DisplayText(text));
    }
    if (list_->HasCheckBoxes() && list_->IsItemChecked(index) != Checked(row)) {
      list_->CheckItem(index, Checked(row));
    }
    // A row the program selects is shown selected; the user's own selection is the widget's
    // alone (the model takes no selection input), so it is not taken away here.
    if ((row.state & LVIS_SELECTED) &&
        !(list_->GetItemState(index, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) {
      list_->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
  }

  void OnCheck(wxListEvent& event) {
    const HWND window = handle;
    const int row = static_cast<int>(event.GetIndex());
    user::SetListCheck(window, row, event.GetEventType() == wxEVT_LIST_ITEM_CHECKED);
    ListMirror* self = FindMirrorOf<ListMirror>(window);
    if (!self) return;
    // Refused (LVN_ITEMCHANGING said no) or changed by the handler: show the model's state.
    self->ShowRow(row);
    // A click on a check box makes its row the focused one on Win32, so Space acts on it next.
    Quietly quietly(*self);
    self->list_->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  }

  void OnKey(wxListEvent& event) {
    const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    const model::WindowRecord* record = Record();
    if (event.GetKeyCode() != WXK_SPACE || row < 0 || !list_->HasCheckBoxes() || !record ||
        static_cast<std::size_t>(row) >= record->list.rows.size()) {
      event.Skip();
      return;
    }
    const HWND window = handle;
    user::SetListCheck(window, static_cast<int>(row), !Checked(record->list.rows[row]));
    if (ListMirror* self = FindMirrorOf<ListMirror>(window)) self->ShowRow(static_cast<int>(row));
  }

  wxListCtrl* list_ = nullptr;
};

}  // namespace

std::unique_ptr<Mirror> CreateListMirror(HWND window, wxWindow* parent) {
  return std::make_unique<ListMirror>(window, parent);
}

}  // namespace platform::wx

// "ComboBox" (drop-down list): a wxChoice. The height in the record includes the dropped-down
// list, so the widget keeps its natural height at the record's top edge. GTK's box ignores typed
// letters; they go to the model, which selects by first letter as Win32 does.
#include <wx/choice.h>

#include <algorithm>

#include "platform/window/user_input.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

class ComboMirror : public Mirror {
 public:
  ComboMirror(HWND window, wxWindow* parent) : Mirror(window) {
    // Made at its place with a size, so GTK is not asked to measure it before it has its font.
    const RECT& r = Record()->rect;
    choice_ = new wxChoice(parent, wxID_ANY, wxPoint(r.left, r.top), wxSize(std::max<int>(r.right - r.left, 1), 1));
    Adopt(choice_);
    ShowItems();
    BindInput(widget, wxEVT_CHOICE, window, &ComboMirror::OnPick);
    BindInput(widget, wxEVT_CHAR, window, &ComboMirror::OnChar);
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    const model::WindowRecord* record = Record();
    if (!record) return;
    Quietly quietly(*this);
    const auto& combo = record->combo;
    switch (change) {
      case WindowChange::ItemsReset:
        choice_->Clear();
        break;
      case WindowChange::ItemAdded:
        if (detail >= 0 && static_cast<std::size_t>(detail) < combo.items.size()) {
          choice_->Insert(DisplayText(combo.items[detail]), static_cast<unsigned>(detail));
        }
        break;
      case WindowChange::ItemRemoved:
        if (detail >= 0 && static_cast<unsigned>(detail) < choice_->GetCount()) {
          choice_->Delete(static_cast<unsigned>(detail));
        }
        break;
      case WindowChange::Selection:
        ShowSelection();
        break;
      case WindowChange::Text:
        break;  // a drop-down list shows its selected item, not a text of its own
      case WindowChange::Font:
        Mirror::Changed(change, detail);
        Place();  // the natural height follows the font
        break;
      default:
        Mirror::Changed(change, detail);
        break;
    }
  }

  void Place() override {
    const model::WindowRecord* record = Record();
    if (!record) return;
    const RECT& r = record->rect;
    choice_->SetSize(r.left, r.top, r.right - r.left, choice_->GetBestSize().y);
  }

 private:
  void ShowItems() {
    Quietly quietly(*this);
    choice_->Clear();
    for (const std::string& item : Record()->combo.items) choice_->Append(DisplayText(item));
    ShowSelection();
  }

  void ShowSelection() {
    const model::WindowRecord* record = Record();
    Quietly quietly(*this);
    const int selected = record ? record->combo.selected : -1;
    choice_->SetSelection(selected >= 0 && static_cast<unsigned>(selected) < choice_->GetCount()
                              ? selected
                              : wxNOT_FOUND);
  }

  void OnPick(wxCommandEvent& event) {
    const HWND window = handle;
    const bool taken = user::PickComboItem(window, event.GetSelection());
    // Refused, or changed again by the handler: show what the model holds.
    if (ComboMirror* self = FindMirrorOf<ComboMirror>(window); self && !taken) self->ShowSelection();
  }

  void OnChar(wxKeyEvent& event) {
    const int typed = event.GetKeyCode();
    if (typed < 0x20 || typed >= 0x7F || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    // GTK tells wx nothing of the box's focus; a key typed into it says where the focus is.
    const HWND window = handle;
    user::MoveFocus(window);
    user::TypeChar(window, static_cast<char>(typed), false);
  }

  wxChoice* choice_ = nullptr;
};

}  // namespace

std::unique_ptr<Mirror> CreateComboMirror(HWND window, wxWindow* parent) {
  return std::make_unique<ComboMirror>(window, parent);
}

}  // namespace platform::wx

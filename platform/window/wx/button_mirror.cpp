// "BUTTON": push buttons and check boxes. A click goes to the model, which toggles an automatic
// check box and tells the parent; the widget then shows the model's check, whatever it is.
#include <wx/button.h>
#include <wx/checkbox.h>

#include <algorithm>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

bool IsCheckBox(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

class ButtonMirror : public Mirror {
 public:
  ButtonMirror(HWND window, wxWindow* parent) : Mirror(window) {
    const model::WindowRecord* record = Record();
    const wxString label = DisplayText(record->text);
    // Made at its place and size, so GTK is not asked to measure it first.
    const RECT& r = record->rect;
    const wxPoint at(r.left, r.top);
    const wxSize size(std::max<int>(r.right - r.left, 1), std::max<int>(r.bottom - r.top, 1));
    if (IsCheckBox(record->style)) {
      checkBox_ = new wxCheckBox(parent, wxID_ANY, label, at, size);
      Adopt(checkBox_);
      ShowCheck();
      BindInput(widget, wxEVT_CHECKBOX, window, &ButtonMirror::OnClick);
    } else {
      auto* button = new wxButton(parent, wxID_ANY, label, at, size);
      Adopt(button);
      if ((record->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) button->SetDefault();
      BindInput(widget, wxEVT_BUTTON, window, &ButtonMirror::OnClick);
    }
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    if (change == WindowChange::Check) {
      ShowCheck();
    } else {
      Mirror::Changed(change, detail);
    }
  }

 private:
  void OnClick(wxCommandEvent&) {
    const HWND window = handle;
    user::ClickButton(window);
    // The handler may have destroyed the button.
    if (ButtonMirror* self = FindMirrorOf<ButtonMirror>(window)) self->ShowCheck();
  }

  void ShowCheck() {
    const model::WindowRecord* record = Record();
    if (!checkBox_ || !record) return;
    Quietly quietly(*this);
    checkBox_->SetValue(record->check == BST_CHECKED);
  }

  wxCheckBox* checkBox_ = nullptr;
};

}  // namespace

std::unique_ptr<Mirror> CreateButtonMirror(HWND window, wxWindow* parent) {
  return std::make_unique<ButtonMirror>(window, parent);
}

}  // namespace platform::wx

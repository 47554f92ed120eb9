// "msctls_trackbar32": a wxSlider. Keys are taken from GTK, which would stop page steps at tick
// marks, and handed to the model as Win32 keys. Dragging and a click on the channel (GTK jumps
// there) become thumb-track and release. GTK cannot draw a slider in fewer pixels than its
// natural height, so the widget keeps that height, centred on the record's rectangle.
#include <wx/slider.h>

#include <algorithm>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

int VirtualKey(int wxKey) {
  switch (wxKey) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
      return VK_LEFT;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
      return VK_RIGHT;
    case WXK_UP:
    case WXK_NUMPAD_UP:
      return VK_UP;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      return VK_DOWN;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
      return VK_PRIOR;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
      return VK_NEXT;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
      return VK_HOME;
    case WXK_END:
    case WXK_NUMPAD_END:
      return VK_END;
    default:
      return 0;
  }
}

class TrackbarMirror : public Mirror {
 public:
  TrackbarMirror(HWND window, wxWindow* parent) : Mirror(window) {
    const model::WindowRecord* record = Record();
    long style = (record->style & TBS_VERT) ? wxSL_VERTICAL : wxSL_HORIZONTAL;
    if (record->style & TBS_AUTOTICKS) style |= wxSL_AUTOTICKS;
    slider_ = new wxSlider(parent, wxID_ANY, 0, 0, 1, wxDefaultPosition, wxDefaultSize, style);
    Adopt(slider_);
    ShowRange();
    ShowPosition();
    BindInput(widget, wxEVT_KEY_DOWN, window, &TrackbarMirror::OnKey);
    BindInput(widget, wxEVT_MOUSEWHEEL, window, &TrackbarMirror::OnWheel);
    BindInput(widget, wxEVT_SCROLL_THUMBTRACK, window, &TrackbarMirror::OnDrag);
    BindInput(widget, wxEVT_SCROLL_THUMBRELEASE, window, &TrackbarMirror::OnRelease);
    // A click on the channel that lands a page away or on an end is reported as a page or end
    // step; GTK has already jumped there, which is a drag and a release.
    for (const auto& jump : {wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_TOP,
                             wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN}) {
      BindInput(widget, jump, window, &TrackbarMirror::OnJump);
    }
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    switch (change) {
      case WindowChange::Position:
        ShowPosition();
        break;
      case WindowChange::Range:
        ShowRange();
        ShowPosition();
        break;
      case WindowChange::Text:
        break;  // a trackbar shows no text
      default:
        Mirror::Changed(change, detail);
        break;
    }
  }

  void Place() override {
    const model::WindowRecord* record = Record();
    if (!record) return;
    const RECT& r = record->rect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int natural = slider_->GetBestSize().y;
    if (slider_->HasFlag(wxSL_VERTICAL) || natural <= height) {
      slider_->SetSize(r.left, r.top, width, height);
    } else {
      slider_->SetSize(r.left, r.top - (natural - height) / 2, width, natural);
    }
  }

 private:
  void ShowRange() {
    const model::WindowRecord* record = Record();
    if (!record) return;
    Quietly quietly(*this);
    const auto& bar = record->trackbar;
    // GTK needs a range that is not empty; an empty one shows as one step.
    slider_->SetRange(bar.minimum, std::max(bar.maximum, bar.minimum + 1));
    slider_->SetPageSize(std::max(bar.pageSize, 1));
    slider_->SetLineSize(std::max(bar.lineSize, 1));
    slider_->SetTickFreq(std::max(bar.tickFrequency, 1));
  }

  void ShowPosition() {
    const model::WindowRecord* record = Record();
    if (!record) return;
    Quietly quietly(*this);
    if (slider_->GetValue() != record->trackbar.position) slider_->SetValue(record->trackbar.position);
  }

  void OnKey(wxKeyEvent& event) {
    const int key = VirtualKey(event.GetKeyCode());
    if (key == 0 || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    user::TrackbarKey(handle, key);
  }

  // The wheel is not passed on: GTK would move the slider by steps of its own, and the model
  // takes no wheel input.
  void OnWheel(wxMouseEvent&) {}

  void OnDrag(wxScrollEvent& event) {
    const HWND window = handle;
    user::TrackbarDrag(window, event.GetPosition());
    if (TrackbarMirror* self = FindMirrorOf<TrackbarMirror>(window)) self->ShowPosition();
  }

  void OnRelease(wxScrollEvent&) { user::TrackbarRelease(handle); }

  void OnJump(wxScrollEvent& event) {
    const HWND window = handle;
    if (user::TrackbarDrag(window, event.GetPosition())) user::TrackbarRelease(window);
    if (TrackbarMirror* self = FindMirrorOf<TrackbarMirror>(window)) self->ShowPosition();
  }

  wxSlider* slider_ = nullptr;
};

}  // namespace

std::unique_ptr<Mirror> CreateTrackbarMirror(HWND window, wxWindow* parent) {
  return std::make_unique<TrackbarMirror>(window, parent);
}

}  // namespace platform::wx

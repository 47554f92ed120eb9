// "msctls_trackbar32": a wxSlider. Keys are taken from GTK, which would stop page steps at tick
// marks, and handed to the model as Win32 keys. Dragging the thumb becomes thumb-track and
// release; a click in the channel beside it is taken from GTK, which would jump there, and pages
// towards the click as Win32 does. The wheel is left to the window the trackbar sits in. GTK cannot draw a slider in fewer pixels than its
// natural height, so the widget keeps that height, centred on the record's rectangle.
// GTK makes every tick mark anew whenever wx sets the tick frequency, which is by far the dearest
// thing a slider does: only what changed is handed to the widget, and the marks are made once,
// after the program has finished setting the trackbar up.
#include <wx/slider.h>

#include <algorithm>
#include <optional>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/gtk_calls.h"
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

// What the widget was last given.
struct Shown {
  int minimum = 0;
  int maximum = 0;
  int pageSize = 0;
  int lineSize = 0;
};

// GTK needs a range that is not empty (an empty one shows as one step) and steps of at least one.
Shown Wanted(const model::TrackbarState& bar) {
  return {bar.minimum, std::max(bar.maximum, bar.minimum + 1), std::max(bar.pageSize, 1), std::max(bar.lineSize, 1)};
}

// The range and frequency tick marks were made for; frequency 0: none made yet.
struct Marks {
  int minimum = 0;
  int maximum = 0;
  int frequency = 0;
};

// Half the width of the knob GTK draws around the thumb's middle.
constexpr int kKnobHalfWidth = 10;

// The natural height of a slider is the theme's, the same for every slider of an orientation:
// asked of GTK once.
std::optional<int> naturalHeight[2];

class TrackbarMirror : public Mirror {
 public:
  TrackbarMirror(HWND window, wxWindow* parent) : Mirror(window) {
    const model::WindowRecord* record = Record();
    long style = (record->style & TBS_VERT) ? wxSL_VERTICAL : wxSL_HORIZONTAL;
    if (record->style & TBS_AUTOTICKS) style |= wxSL_AUTOTICKS;
    shown_ = Wanted(record->trackbar);
    const RECT& r = record->rect;
    // Made at its place and size with its range, so GTK is asked for nothing it would compute.
    slider_ = new wxSlider(parent, wxID_ANY, std::clamp(record->trackbar.position, shown_.minimum, shown_.maximum),
                           shown_.minimum, shown_.maximum, wxPoint(r.left, r.top),
                           wxSize(std::max<int>(r.right - r.left, 1), std::max<int>(r.bottom - r.top, 1)), style);
    slider_->SetPageSize(shown_.pageSize);
    slider_->SetLineSize(shown_.lineSize);
    Adopt(slider_);
    ScheduleTicks();
    BindInput(widget, wxEVT_KEY_DOWN, window, &TrackbarMirror::OnKey);
    BindInput(widget, wxEVT_MOUSEWHEEL, window, &TrackbarMirror::OnWheel);
    BindInput(widget, wxEVT_LEFT_DOWN, window, &TrackbarMirror::OnPress);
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
    const bool vertical = slider_->HasFlag(wxSL_VERTICAL);
    std::optional<int>& natural = naturalHeight[vertical ? 1 : 0];
    if (!natural) natural = slider_->GetBestSize().y;
    if (vertical || *natural <= height) {
      slider_->SetSize(r.left, r.top, width, height);
    } else {
      slider_->SetSize(r.left, r.top - (*natural - height) / 2, width, *natural);
    }
  }

 private:
  void ShowRange() {
    const model::WindowRecord* record = Record();
    if (!record) return;
    Quietly quietly(*this);
    const Shown wanted = Wanted(record->trackbar);
    if (wanted.minimum != shown_.minimum || wanted.maximum != shown_.maximum) {
      slider_->SetRange(wanted.minimum, wanted.maximum);
    }
    if (wanted.pageSize != shown_.pageSize) slider_->SetPageSize(wanted.pageSize);
    if (wanted.lineSize != shown_.lineSize) slider_->SetLineSize(wanted.lineSize);
    shown_ = wanted;
    ScheduleTicks();
  }

  // A trackbar is set up by several messages in a row (range, page size, tick frequency): the
  // marks are made when the program is done, once wx's loop runs again.
  void ScheduleTicks() {
    if (!slider_->HasFlag(wxSL_AUTOTICKS) || ticksScheduled_) return;
    ticksScheduled_ = true;
    const HWND window = handle;
    slider_->CallAfter([window] {
      if (TrackbarMirror* self = FindMirrorOf<TrackbarMirror>(window)) self->ShowTicks();
    });
  }

  void ShowTicks() {
    ticksScheduled_ = false;
    const model::WindowRecord* record = Record();
    if (!record) return;
    const int frequency = std::max(record->trackbar.tickFrequency, 1);
    // The marks belong to a range: a new range needs them made again even at the same frequency.
    if (frequency == marks_.frequency && shown_.minimum == marks_.minimum && shown_.maximum == marks_.maximum) return;
    Quietly quietly(*this);
    slider_->SetTickFreq(frequency);
    marks_ = {shown_.minimum, shown_.maximum, frequency};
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

  // GTK would move the slider by steps of its own; the model hands the wheel to the parent, so a
  // scroll region under the pointer scrolls.
  void OnWheel(wxMouseEvent& event) {
    if (const int rotation = WheelRotation(event)) user::Wheel(handle, rotation, event.GetX(), event.GetY(), 0);
  }

  void OnPress(wxMouseEvent& event) {
    int centre = 0;
    const int along = slider_->HasFlag(wxSL_VERTICAL) ? event.GetY() : event.GetX();
    if (!SliderThumbCentre(slider_, centre) || std::abs(along - centre) <= kKnobHalfWidth) {
      event.Skip();  // on the thumb: GTK drags it
      return;
    }
    const HWND window = handle;
    {
      Quietly quietly(*this);
      slider_->SetFocus();
    }
    user::TrackbarChannelClick(window, along > centre);
    if (TrackbarMirror* self = FindMirrorOf<TrackbarMirror>(window)) self->ShowPosition();
  }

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
  Shown shown_;
  Marks marks_;
  bool ticksScheduled_ = false;
};

}  // namespace

std::unique_ptr<Mirror> CreateTrackbarMirror(HWND window, wxWindow* parent) {
  return std::make_unique<TrackbarMirror>(window, parent);
}

}  // namespace platform::wx

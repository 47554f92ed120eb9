// "msctls_trackbar32": a light widget of our own, drawn in the theme's look of a scale (see
// trackbar_look.h), that shows the record as it is and hands every input to the model as Win32
// trackbar input: keys, a drag of the thumb (thumb-track, then release), a click in the channel
// beside the thumb (one page towards the click). The wheel is left to the window the trackbar
// sits in. Where the theme needs more than the record's height, the widget takes the theme's
// thickness, centred on the record's rectangle.
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/gtk_calls.h"
#include "platform/window/wx/mirrors.h"
#include "platform/window/wx/trackbar_look.h"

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

// Half the width of the knob around the thumb's middle: a press within it takes the thumb.
constexpr int kKnobHalfWidth = 10;

// The trackbar's range as it is drawn: an empty one shows as one step.
struct Range {
  int minimum = 0;
  int maximum = 1;
};

Range Shown(const model::TrackbarState& bar) { return {bar.minimum, std::max(bar.maximum, bar.minimum + 1)}; }

double Share(const model::TrackbarState& bar) {
  const Range range = Shown(bar);
  return static_cast<double>(std::clamp(bar.position, range.minimum, range.maximum) - range.minimum) /
         (range.maximum - range.minimum);
}

// Marks at every step of the tick frequency inside the range, ends left out.
std::vector<double> MarkShares(const model::TrackbarState& bar) {
  const Range range = Shown(bar);
  const int frequency = std::max(bar.tickFrequency, 1);
  std::vector<double> shares;
  for (long value = static_cast<long>(range.minimum) + frequency; value < range.maximum; value += frequency) {
    shares.push_back(static_cast<double>(value - range.minimum) / (range.maximum - range.minimum));
  }
  return shares;
}

class TrackbarView : public wxWindow {
 public:
  TrackbarView(wxWindow* parent, const RECT& r, const TrackbarLook& look)
      : wxWindow(parent, wxID_ANY, wxPoint(r.left, r.top),
                 wxSize(std::max<int>(r.right - r.left, 1), std::max<int>(r.bottom - r.top, 1)), wxBORDER_NONE),
        look_(look) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &TrackbarView::OnPaint, this);
    Bind(wxEVT_SET_FOCUS, &TrackbarView::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &TrackbarView::OnFocusChange, this);
  }

  bool AcceptsFocus() const override { return true; }
  // It draws no text: a font would only cost GTK a style sheet of its own.
  bool SetFont(const wxFont&) override { return false; }

  TrackbarParts Parts() const {
    const wxSize size = GetClientSize();
    return look_.Parts(size.x, size.y);
  }

  int Along(const wxMouseEvent& event) const { return look_.Vertical() ? event.GetY() : event.GetX(); }

  TrackbarLookState state;

 private:
  void OnPaint(wxPaintEvent&) {
    // Nothing is cleared: the parent's background, drawn first, shows around the parts.
    wxPaintDC dc(this);
    state.widgetState = WidgetStateFlags(this);
    state.focused = HasFocus();
    state.focusRing = state.focused && ShowsFocus(this);
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    const TrackbarParts parts = Parts();
    if (graphics && look_.Draw(graphics->GetNativeContext(), parts, state)) return;
    // No theme to draw with: a plain channel and thumb.
    const int middle = parts.thickness / 2;
    const int centre = parts.ThumbCentre(state.share);
    dc.SetPen(wxPen(GetForegroundColour()));
    dc.SetBrush(wxBrush(GetParent()->GetBackgroundColour()));
    if (parts.vertical) {
      dc.DrawLine(middle, parts.channelStart, middle, parts.channelEnd);
      dc.DrawRectangle(middle - 8, centre - 4, 16, 9);
    } else {
      dc.DrawLine(parts.channelStart, middle, parts.channelEnd, middle);
      dc.DrawRectangle(centre - 4, middle - 8, 9, 16);
    }
  }

  void OnFocusChange(wxFocusEvent& event) {
    Refresh();
    event.Skip();
  }

  const TrackbarLook& look_;
};

class TrackbarMirror : public Mirror {
 public:
  TrackbarMirror(HWND window, wxWindow* parent) : Mirror(window) {
    const model::WindowRecord* record = Record();
    look_ = &TrackbarLook::For((record->style & TBS_VERT) != 0, (record->style & TBS_AUTOTICKS) != 0);
    view_ = new TrackbarView(parent, record->rect, *look_);
    ShowRange();
    Adopt(view_);
    BindInput(widget, wxEVT_KEY_DOWN, window, &TrackbarMirror::OnKey);
    BindInput(widget, wxEVT_MOUSEWHEEL, window, &TrackbarMirror::OnWheel);
    BindInput(widget, wxEVT_LEFT_DOWN, window, &TrackbarMirror::OnPress);
    BindInput(widget, wxEVT_MOTION, window, &TrackbarMirror::OnMotion);
    BindInput(widget, wxEVT_LEFT_UP, window, &TrackbarMirror::OnRelease);
    BindInput(widget, wxEVT_LEAVE_WINDOW, window, &TrackbarMirror::OnLeave);
    BindInput(widget, wxEVT_MOUSE_CAPTURE_LOST, window, &TrackbarMirror::OnCaptureLost);
  }

  ~TrackbarMirror() override {
    if (view_->HasCapture()) view_->ReleaseMouse();
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    switch (change) {
      case WindowChange::Position:
        ShowPosition();
        break;
      case WindowChange::Range:
        ShowRange();
        break;
      case WindowChange::Text:
        break;  // a trackbar shows no text
      case WindowChange::Enabled:
        Mirror::Changed(change, detail);
        view_->Refresh();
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
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int natural = look_->NaturalThickness();
    if (look_->Vertical() || natural <= height) {
      view_->SetSize(r.left, r.top, width, height);
    } else {
      view_->SetSize(r.left, r.top - (natural - height) / 2, width, natural);
    }
  }

 private:
  void ShowRange() {
    const model::WindowRecord* record = Record();
    if (!record) return;
    view_->state.marks = MarkShares(record->trackbar);
    view_->state.share = Share(record->trackbar);
    view_->Refresh();
  }

  void ShowPosition() {
    const model::WindowRecord* record = Record();
    if (!record) return;
    const double share = Share(record->trackbar);
    if (share == view_->state.share) return;
    view_->state.share = share;
    view_->Refresh();
  }

  // The place of the thumb's middle along the channel, as drawn.
  int ThumbMiddle() const {
    const TrackbarParts parts = view_->Parts();
    return parts.ThumbCentre(view_->state.share);
  }

  bool OnThumb(int along) const { return std::abs(along - ThumbMiddle()) <= kKnobHalfWidth; }

  void OnKey(wxKeyEvent& event) {
    const int key = VirtualKey(event.GetKeyCode());
    if (key == 0 || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    user::TrackbarKey(handle, key);
  }

  void OnWheel(wxMouseEvent& event) {
    if (const int rotation = WheelRotation(event)) user::Wheel(handle, rotation, event.GetX(), event.GetY(), 0);
  }

  void OnPress(wxMouseEvent& event) {
    const int along = view_->Along(event);
    if (!OnThumb(along)) {
      const bool towardsMaximum = along > ThumbMiddle();
      {
        Quietly quietly(*this);
        view_->SetFocus();
      }
      user::TrackbarChannelClick(handle, towardsMaximum);
      return;
    }
    // The focus comes with the press, as it does on the thumb of any slider; the model learns
    // it from the focus event.
    view_->SetFocus();
    grab_ = along - ThumbMiddle();
    view_->state.thumbHeld = true;
    view_->CaptureMouse();
    view_->Refresh();
  }

  void OnMotion(wxMouseEvent& event) {
    const int along = view_->Along(event);
    if (!view_->state.thumbHeld) {
      const bool hot = OnThumb(along);
      if (hot != view_->state.thumbHot) {
        view_->state.thumbHot = hot;
        view_->Refresh();
      }
      return;
    }
    const model::WindowRecord* record = Record();
    if (!record) return;
    const Range range = Shown(record->trackbar);
    const double share = view_->Parts().ShareAt(along - grab_);
    const int position = range.minimum + static_cast<int>(std::lround(share * (range.maximum - range.minimum)));
    if (position != record->trackbar.position) user::TrackbarDrag(handle, position);
  }

  void OnRelease(wxMouseEvent&) { LetGo(); }
  void OnCaptureLost(wxMouseCaptureLostEvent&) { LetGo(); }

  void OnLeave(wxMouseEvent&) {
    if (!view_->state.thumbHot) return;
    view_->state.thumbHot = false;
    view_->Refresh();
  }

  void LetGo() {
    if (!view_->state.thumbHeld) return;
    view_->state.thumbHeld = false;
    if (view_->HasCapture()) view_->ReleaseMouse();
    view_->Refresh();
    user::TrackbarRelease(handle);
  }

  const TrackbarLook* look_ = nullptr;
  TrackbarView* view_ = nullptr;
  int grab_ = 0;  // the press's distance from the thumb's middle
};

}  // namespace

std::unique_ptr<Mirror> CreateTrackbarMirror(HWND window, wxWindow* parent) {
  return std::make_unique<TrackbarMirror>(window, parent);
}

}  // namespace platform::wx

// "STATIC": a text label, or a picture (SS_BITMAP, SS_ICON) drawn by a small view of our own so
// that it scales as SS_REALSIZECONTROL asks and answers double-clicks (SS_NOTIFY).
#include <wx/dcbuffer.h>
#include <wx/stattext.h>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

class PictureView : public wxWindow {
 public:
  PictureView(wxWindow* parent, DWORD style)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 (style & SS_SUNKEN) ? wxBORDER_SUNKEN : wxBORDER_NONE),
        style_(style) {
    // wxAutoBufferedPaintDC requires this style. wx then erases nothing itself, so OnPaint clears
    // the whole area before it draws.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PictureView::OnPaint, this);
  }

  // Only marks the view for repainting; OnPaint draws later. An invalid bitmap leaves just the
  // parent's background colour.
  void SetPicture(const wxBitmap& picture) {
    picture_ = picture;
    Refresh();
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (!picture_.IsOk()) return;
    const wxSize area = GetClientSize();
    // Tested before SS_CENTERIMAGE, so stretching wins when both are set. Proportions are not
    // kept, and the sizes are raised to 1 because wxImage cannot scale to zero.
    if (style_ & SS_REALSIZECONTROL) {
      // The picture is stretched to the control, as Win32 does with this style.
      wxImage scaled = picture_.ConvertToImage().Scale(std::max(area.x, 1), std::max(area.y, 1),
                                                       wxIMAGE_QUALITY_BILINEAR);
      dc.DrawBitmap(wxBitmap(scaled), 0, 0, true);
    } else if (style_ & SS_CENTERIMAGE) {
      // In an area 100 wide, a picture 32 wide starts at x = 34; one 120 wide starts at -10 and is
      // cut equally on both sides.
      dc.DrawBitmap(picture_, (area.x - picture_.GetWidth()) / 2,
                    (area.y - picture_.GetHeight()) / 2, true);
    } else {
      dc.DrawBitmap(picture_, 0, 0, true);
    }
  }

  DWORD style_;
  wxBitmap picture_;
};

bool IsPicture(DWORD style) {
  // The type bits hold one value, not separate flags, so they are masked out and compared whole.
  const DWORD type = style & SS_TYPEMASK;
  return type == SS_BITMAP || type == SS_ICON;
}

long TextAlignment(DWORD style) {
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      return wxALIGN_CENTRE_HORIZONTAL;
    case SS_RIGHT:
      return wxALIGN_RIGHT;
    default:
      return wxALIGN_LEFT;
  }
}

// The constructor uses the record unchecked, as CreateMirror has already looked it up. The
// record's style at that moment settles whether this is a picture or a label.
class StaticMirror : public Mirror {
 public:
  StaticMirror(HWND window, wxWindow* parent) : Mirror(window) {
    const model::WindowRecord* record = Record();
    if (IsPicture(record->style)) {
      picture_ = new PictureView(parent, record->style);
      Adopt(picture_);
      picture_->SetPicture(DisplayBitmap(record->image));
    } else {
      // Without wxST_NO_AUTORESIZE a new label text would resize the widget away from the record's
      // rectangle.
      long style = TextAlignment(record->style) | wxST_NO_AUTORESIZE;
      if (record->style & SS_SUNKEN) style |= wxBORDER_SUNKEN;
      Adopt(new wxStaticText(parent, wxID_ANY, DisplayText(record->text), wxDefaultPosition,
                             wxDefaultSize, style));
    }
    // Must follow Adopt, which sets `widget`.
    if (record->style & SS_NOTIFY) BindInput(widget, wxEVT_LEFT_DCLICK, window, &StaticMirror::OnDoubleClick);
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    if (picture_ && change == WindowChange::Image) {
      // Text for a picture is dropped, and an image change on a label reaches the base, which
      // ignores it.
      if (const model::WindowRecord* record = Record()) picture_->SetPicture(DisplayBitmap(record->image));
    } else if (!(picture_ && change == WindowChange::Text)) {
      Mirror::Changed(change, detail);
    }
  }

 private:
  void OnDoubleClick(wxMouseEvent&) { user::DoubleClickStatic(handle); }

  // The same object as `widget`, kept under its own type; null for a text label.
  PictureView* picture_ = nullptr;
};

}  // namespace

std::unique_ptr<Mirror> CreateStaticMirror(HWND window, wxWindow* parent) {
  return std::make_unique<StaticMirror>(window, parent);
}

}  // namespace platform::wx

// "STATIC": a text label, or a picture (SS_BITMAP, SS_ICON) drawn by a small view of our own so
// that it scales as SS_REALSIZECONTROL asks and answers double-clicks (SS_NOTIFY). A sunken text
// (SS_SUNKEN, a status line) is drawn by the view too: GTK draws no border round a label.
#include <wx/dcbuffer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

class StaticView : public wxWindow {
 public:
  StaticView(wxWindow* parent, DWORD style)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 (style & SS_SUNKEN) ? wxBORDER_SUNKEN : wxBORDER_NONE),
        style_(style) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &StaticView::OnPaint, this);
  }

  void SetPicture(const wxBitmap& picture) {
    picture_ = picture;
    Refresh();
  }

  void SetText(const wxString& text) {
    text_ = text;
    Refresh();
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (!text_.empty()) {
      // At the top, as Win32 draws a static's text, aligned as the style says.
      dc.SetFont(GetFont());
      dc.SetTextForeground(GetForegroundColour());
      const wxSize area = GetClientSize();
      const int width = dc.GetTextExtent(text_).x;
      int x = 0;
      if ((style_ & SS_TYPEMASK) == SS_CENTER) x = (area.x - width) / 2;
      if ((style_ & SS_TYPEMASK) == SS_RIGHT) x = area.x - width;
      dc.DrawText(text_, x, 0);
      return;
    }
    if (!picture_.IsOk()) return;
    const wxSize area = GetClientSize();
    if (style_ & SS_REALSIZECONTROL) {
      // The picture is stretched to the control, as Win32 does with this style.
      wxImage scaled = picture_.ConvertToImage().Scale(std::max(area.x, 1), std::max(area.y, 1),
                                                       wxIMAGE_QUALITY_BILINEAR);
      dc.DrawBitmap(wxBitmap(scaled), 0, 0, true);
    } else if (style_ & SS_CENTERIMAGE) {
      dc.DrawBitmap(picture_, (area.x - picture_.GetWidth()) / 2,
                    (area.y - picture_.GetHeight()) / 2, true);
    } else {
      dc.DrawBitmap(picture_, 0, 0, true);
    }
  }

  DWORD style_;
  wxBitmap picture_;
  wxString text_;
};

bool IsPicture(DWORD style) {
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

class StaticMirror : public Mirror {
 public:
  StaticMirror(HWND window, wxWindow* parent) : Mirror(window) {
    const model::WindowRecord* record = Record();
    const RECT& r = record->rect;
    if (IsPicture(record->style) || (record->style & SS_SUNKEN)) {
      view_ = new StaticView(parent, record->style);
      Adopt(view_);
      if (IsPicture(record->style)) {
        view_->SetPicture(DisplayBitmap(record->image));
      } else {
        view_->SetText(DisplayText(record->text));
      }
    } else {
      // Made at its size, so GTK is not asked to measure the text first.
      Adopt(new wxStaticText(parent, wxID_ANY, DisplayText(record->text), wxPoint(r.left, r.top),
                             wxSize(std::max<int>(r.right - r.left, 1), std::max<int>(r.bottom - r.top, 1)),
                             TextAlignment(record->style) | wxST_NO_AUTORESIZE));
    }
    if (record->style & SS_NOTIFY) BindInput(widget, wxEVT_LEFT_DCLICK, window, &StaticMirror::OnDoubleClick);
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    const model::WindowRecord* record = Record();
    if (!record) return;
    const bool picture = IsPicture(record->style);
    if (view_ && picture && change == WindowChange::Image) {
      view_->SetPicture(DisplayBitmap(record->image));
    } else if (view_ && change == WindowChange::Text) {
      if (!picture) view_->SetText(DisplayText(record->text));
    } else {
      Mirror::Changed(change, detail);
      if (view_ && change == WindowChange::Font) view_->Refresh();
    }
  }

 private:
  void OnDoubleClick(wxMouseEvent&) { user::DoubleClickStatic(handle); }

  StaticView* view_ = nullptr;
};

}  // namespace

std::unique_ptr<Mirror> CreateStaticMirror(HWND window, wxWindow* parent) {
  return std::make_unique<StaticMirror>(window, parent);
}

}  // namespace platform::wx

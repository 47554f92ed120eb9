// "STATIC": a text label, or a picture (SS_BITMAP, SS_ICON) drawn by a small view of our own so
// that it scales as SS_REALSIZECONTROL asks and answers double-clicks (SS_NOTIFY). A sunken text
// (SS_SUNKEN, a status line) is drawn by the view too: GTK draws no border round a label. A plain
// text in a window or a scroll region (the names and values of slider rows among them) has no
// widget at all: the window or region draws it, as GTK draws a label, which spares GTK a label to
// make, style and lay out for each.
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/gtk_calls.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

// At the top, as Win32 draws a static's text, aligned as the style says.
void DrawText(wxDC& dc, const wxString& text, DWORD style, const wxRect& area) {
  const int width = dc.GetTextExtent(text).x;
  int x = area.x;
  if ((style & SS_TYPEMASK) == SS_CENTER) x += (area.width - width) / 2;
  if ((style & SS_TYPEMASK) == SS_RIGHT) x += area.width - width;
  wxDCClipper clip(dc, area);
  dc.DrawText(text, x, area.y);
}

class StaticView : public wxWindow {
 public:
  StaticView(wxWindow* parent, DWORD style)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 (style & SS_SUNKEN) ? wxBORDER_SUNKEN : wxBORDER_NONE),
        style_(style) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &StaticView::OnPaint, this);
  }

  // Only marks the view for repainting; OnPaint draws later. An invalid bitmap leaves just the
  // parent's background colour.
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
      dc.SetFont(GetFont());
      dc.SetTextForeground(GetForegroundColour());
      DrawText(dc, text_, style_, wxRect(GetClientSize()));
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

// wx hands a label its font in whole points.
wxFont LabelFont(HFONT font) {
  wxFont shown = DisplayFont(font);
  shown.SetPointSize(shown.GetPointSize());
  return shown;
}

// A plain text drawn by the window or scroll region it is in.
class DrawnTextMirror : public Mirror {
 public:
  DrawnTextMirror(HWND window, wxWindow* container) : Mirror(window), container_(container) {
    font_ = LabelFont(Record()->font);
    LayOut();
    ShowChange();
  }

  ~DrawnTextMirror() override { container_->RefreshRect(shown_); }

  void Changed(WindowChange change, std::intptr_t) override {
    if (change == WindowChange::Font) {
      if (const model::WindowRecord* record = Record()) font_ = LabelFont(record->font);
    }
    if (change == WindowChange::Font || change == WindowChange::Text) LayOut();
    ShowChange();
  }

  void DrawOnParent(wxDC& dc) override {
    const model::WindowRecord* record = Record();
    if (!record || shown_.IsEmpty()) return;
    const DWORD type = record->style & SS_TYPEMASK;
    const int align = type == SS_CENTER ? 1 : type == SS_RIGHT ? 2 : 0;
    if (layout_ && layout_->Draw(dc, record->enabled(), align, shown_)) return;
    dc.SetFont(font_);
    dc.SetTextForeground(wxSystemSettings::GetColour(record->enabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
    DrawText(dc, text_, record->style, shown_);
  }

 private:
  // Laid out when the text or font is set, so that drawing only draws (rows made while the window
  // manager maps the window are laid out before the first frame).
  void LayOut() {
    const model::WindowRecord* record = Record();
    if (!record) return;
    // An ampersand marks a mnemonic, as in a label; "&&" is one.
    text_ = wxControl::RemoveMnemonics(DisplayText(record->text));
    layout_ = std::make_unique<LabelLayout>(container_, text_, font_);
  }

  // Whatever changed, the place it had and the place it has now are drawn again.
  void ShowChange() {
    const model::WindowRecord* record = Record();
    wxRect now;
    if (record && record->visible() && NearRegionView(*record)) {
      const RECT& r = record->rect;
      now = wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    if (!shown_.IsEmpty()) container_->RefreshRect(shown_);
    if (!now.IsEmpty()) container_->RefreshRect(now);
    shown_ = now;
  }

  wxWindow* container_;
  wxFont font_;
  wxString text_;
  std::unique_ptr<LabelLayout> layout_;
  wxRect shown_;  // where the text is drawn; empty while it is not
};

bool DrawnByParent(const model::WindowRecord& record) {
  const model::WindowRecord* parent = model::Find(record.parent);
  const bool drawingParent = parent && (parent->kind == model::ControlKind::ScrollRegion || !parent->parent);
  return drawingParent && !IsPicture(record.style) && !(record.style & (SS_SUNKEN | SS_NOTIFY));
}

}  // namespace

std::unique_ptr<Mirror> CreateStaticMirror(HWND window, wxWindow* parent) {
  if (DrawnByParent(*model::Find(window))) return std::make_unique<DrawnTextMirror>(window, parent);
  return std::make_unique<StaticMirror>(window, parent);
}

}  // namespace platform::wx

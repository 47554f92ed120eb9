// "ScrollRegion": a panel that holds the children, with a scroll bar at its right edge while the
// content is taller than the region. The model moves the children; the bar and the wheel only
// hand the user's scrolling to it. Children without a widget of their own are drawn by the panel.
#include <wx/panel.h>
#include <wx/scrolbar.h>

#include <algorithm>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/window.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

class ScrollRegionMirror : public Mirror {
 public:
  ScrollRegionMirror(HWND window, wxWindow* parent) : Mirror(window) {
    panel_ = new wxPanel(parent, wxID_ANY);
    bar_ = new wxScrollBar(panel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    Adopt(panel_);
    ShowBar();
    BindInput(panel_, wxEVT_MOUSEWHEEL, window, &ScrollRegionMirror::OnWheel);
    panel_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { DrawChildrenWithoutWidget(panel_, handle); });
    for (const auto& type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                             wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_THUMBTRACK,
                             wxEVT_SCROLL_THUMBRELEASE}) {
      BindInput(bar_, type, window, &ScrollRegionMirror::OnScroll);
    }
  }

  void Changed(WindowChange change, std::intptr_t detail) override {
    if (change == WindowChange::ScrollBar) {
      ShowBar();
      return;
    }
    Mirror::Changed(change, detail);
    if (change == WindowChange::Moved) ShowBar();
  }

 private:
  void ShowBar() {
    const model::WindowRecord* record = Record();
    if (!record) return;
    Quietly quietly(*this);
    RECT client;
    GetClientRect(handle, &client);
    const int page = client.bottom - client.top;
    const model::ScrollRegionState& scroll = record->scroll;
    const bool needed = scroll.contentHeight > page;
    if (needed) {
      bar_->SetSize(client.right, 0, GetSystemMetrics(SM_CXVSCROLL), page);
      bar_->SetScrollbar(scroll.offset, std::max(page, 1), scroll.contentHeight, std::max(page, 1));
    }
    bar_->Show(needed);
  }

  static WORD Code(wxEventType type) {
    if (type == wxEVT_SCROLL_LINEUP) return SB_LINEUP;
    if (type == wxEVT_SCROLL_LINEDOWN) return SB_LINEDOWN;
    if (type == wxEVT_SCROLL_PAGEUP) return SB_PAGEUP;
    if (type == wxEVT_SCROLL_PAGEDOWN) return SB_PAGEDOWN;
    if (type == wxEVT_SCROLL_TOP) return SB_TOP;
    if (type == wxEVT_SCROLL_BOTTOM) return SB_BOTTOM;
    if (type == wxEVT_SCROLL_THUMBTRACK) return SB_THUMBTRACK;
    return SB_THUMBPOSITION;
  }

  void OnScroll(wxScrollEvent& event) {
    const HWND window = handle;
    user::ScrollBar(window, Code(event.GetEventType()), event.GetPosition());
    // GTK moved its thumb by steps of its own: show where the model put it.
    if (ScrollRegionMirror* self = FindMirrorOf<ScrollRegionMirror>(window)) self->ShowBar();
  }

  void OnWheel(wxMouseEvent& event) {
    if (const int rotation = WheelRotation(event)) user::Wheel(handle, rotation, event.GetX(), event.GetY(), 0);
  }

  wxPanel* panel_ = nullptr;
  wxScrollBar* bar_ = nullptr;
};

}  // namespace

std::unique_ptr<Mirror> CreateScrollRegionMirror(HWND window, wxWindow* parent) {
  return std::make_unique<ScrollRegionMirror>(window, parent);
}

}  // namespace platform::wx

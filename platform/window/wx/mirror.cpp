/*
 * Carries a window's record over to its wx widget. Adopt copies the state once, when a derived
 * mirror has built its widget, and Changed then copies one aspect per notice. Both hold a Quietly
 * meanwhile, so BindInput's handlers drop the events wx sends for these updates. A record that is
 * gone leaves the widget as it was.
 */
#include "platform/window/wx/mirror.h"

#include "platform/window/wx/display.h"

namespace platform::wx {

Mirror::~Mirror() {
  if (!widget) return;
  Quietly quietly(*this);
  widget->Hide();
  // Top-level windows go once wx is idle, so one closing from its own handler is safe.
  widget->Destroy();
}

void Mirror::Changed(WindowChange change, std::intptr_t) {
  model::WindowRecord* record = Record();
  if (!record || !widget) return;
  Quietly quietly(*this);
  switch (change) {
    case WindowChange::Moved:
      Place();
      break;
    case WindowChange::Visibility:
      widget->Show(record->visible());
      break;
    case WindowChange::Enabled:
      widget->Enable(record->enabled());
      break;
    case WindowChange::Text:
      widget->SetLabel(DisplayText(record->text));
      break;
    case WindowChange::Font:
      widget->SetFont(DisplayFont(record->font));
      break;
    case WindowChange::Invalidated:
      widget->Refresh();
      break;
    case WindowChange::Redraw:
      // WM_SETREDRAW: nothing is drawn while a program rebuilds its controls.
      if (!record->redraw && !frozen_) {
        // wx counts nested Freeze calls, so frozen_ keeps them paired with Thaw: a second notice
        // with the same redraw flag does nothing.
        Container()->Freeze();
        frozen_ = true;
      } else if (record->redraw && frozen_) {
        Container()->Thaw();
        frozen_ = false;
        Container()->Refresh();
      }
      break;
    default:
      break;
  }
}

void Mirror::Adopt(wxWindow* newWidget) {
  widget = newWidget;
  const model::WindowRecord* record = Record();
  if (!record) return;
  Quietly quietly(*this);
  widget->SetFont(DisplayFont(record->font));
  widget->Enable(record->enabled());
  // Virtual: an override such as TrackbarMirror's uses its own widget pointer, which must be set
  // before Adopt is called.
  Place();
  widget->Show(record->visible());
}

void Mirror::Place() {
  const model::WindowRecord* record = Record();
  if (!record || !widget) return;
  const RECT& r = record->rect;
  widget->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace platform::wx

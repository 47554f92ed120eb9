#include "platform/window/wx/mirror.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/window.h"
#include "platform/window/wx/display.h"

namespace platform::wx {

int WheelRotation(const wxMouseEvent& event) {
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return 0;
  return event.GetWheelRotation() * WHEEL_DELTA / std::max(event.GetWheelDelta(), 1);
}

bool NearRegionView(const model::WindowRecord& record) {
  const model::WindowRecord* parent = model::Find(record.parent);
  if (!parent || parent->kind != model::ControlKind::ScrollRegion) return true;
  RECT client;
  GetClientRect(record.parent, &client);
  // One line beyond the view, so that Tab finds the next row's widgets already there.
  const LONG margin = parent->scroll.lineStep;
  return record.rect.bottom > -margin && record.rect.top < client.bottom + margin;
}

void DrawChildrenWithoutWidget(wxWindow* container, HWND parent) {
  wxPaintDC dc(container);
  const model::WindowRecord* record = model::Find(parent);
  if (!record) return;
  for (HWND child : record->children) {
    if (Mirror* mirror = FindMirror(child); mirror && !mirror->widget) mirror->DrawOnParent(dc);
  }
}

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
      // A widget scrolled far out of its region is put away, so GTK has no far-off child to
      // lay out (nor one past the 16-bit coordinates of X).
      if (record->parent) widget->Show(record->visible() && NearRegionView(*record));
      break;
    case WindowChange::Visibility:
      widget->Show(record->visible() && NearRegionView(*record));
      break;
    case WindowChange::Focus:
      if (wxWindow::FindFocus() != widget) widget->SetFocus();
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
        Container()->Freeze();
        frozen_ = true;
      } else if (record->redraw && frozen_) {
        Container()->Thaw();
        frozen_ = false;
        Container()->Refresh();
        // GTK may have moved the focus while the controls were rebuilt: it goes back to the
        // control the model gives it to (the outfit list, not some new trackbar).
        if (Mirror* focused = FindMirror(GetFocus()); focused && focused->widget) {
          Quietly alsoQuiet(*focused);
          focused->widget->SetFocus();
        }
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
  Place();
  widget->Show(record->visible() && NearRegionView(*record));
  // The focus GTK moves (Tab, a click) is the model's focus too.
  if (record->parent) {
    const HWND window = handle;
    widget->Bind(wxEVT_SET_FOCUS, [window](wxFocusEvent& event) {
      event.Skip();
      const Mirror* mirror = FindMirror(window);
      if (!mirror || mirror->quiet || GetFocus() == window) return;
      user::MoveFocus(window);
      InputDelivered();
    });
  }
}

void Mirror::Place() {
  const model::WindowRecord* record = Record();
  if (!record || !widget) return;
  const RECT& r = record->rect;
  widget->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace platform::wx

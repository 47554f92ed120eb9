#pragma once
// One wx widget that shows one window of the model. The model is the truth: a mirror copies the
// record onto its widget when told of a change, and turns the widget's input into user:: calls.
// Its own updates of the widget are made quietly, so the events wx sends for them are dropped.
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>

#include "platform/window/backend.h"
#include "platform/window/model.h"

namespace platform::wx {

class Mirror {
 public:
  explicit Mirror(HWND handle) : handle(handle) {}
  virtual ~Mirror();
  Mirror(const Mirror&) = delete;
  Mirror& operator=(const Mirror&) = delete;

  // The window its child windows are placed in.
  virtual wxWindow* Container() const { return widget; }

  // Copies what changed from the record onto the widget. The base handles what every window has.
  virtual void Changed(WindowChange change, std::intptr_t detail);
  // Puts the widget at the record's rectangle.
  virtual void Place();
  // A window without a widget of its own is drawn by its parent's widget, here.
  virtual void DrawOnParent(wxDC&) {}
  // A GL surface's context made current and its picture shown; other kinds have none.
  virtual bool MakeGLCurrent() { return false; }
  virtual void SwapGLBuffers() {}
  // Takes the new widget of the kind's constructor and shows the record's place, font, enabled
  // state and visibility on it.
  void Adopt(wxWindow* newWidget);
  model::WindowRecord* Record() const { return model::Find(handle); }

  const HWND handle;
  wxWindow* widget = nullptr;  // set by the kind's constructor (null: drawn by the parent); destroyed with the mirror
  int quiet = 0;  // nonzero while the mirror itself changes the widget

 private:
  bool frozen_ = false;
};

// Counts a mirror's own change of its widget for as long as it lives.
class Quietly {
 public:
  explicit Quietly(Mirror& mirror) : mirror_(mirror) { ++mirror_.quiet; }
  ~Quietly() { --mirror_.quiet; }
  Quietly(const Quietly&) = delete;
  Quietly& operator=(const Quietly&) = delete;

 private:
  Mirror& mirror_;
};

// False for a child of a scroll region that lies outside the region's view by more than one of
// the region's lines: its widget need not exist yet, or may be hidden. True otherwise.
bool NearRegionView(const model::WindowRecord& record);

// Paints, on a container widget being painted, the children of `parent` that have no widget of
// their own. Bind it to the container's paint event.
void DrawChildrenWithoutWidget(wxWindow* container, HWND parent);

// A vertical wheel turn in Win32's units (WHEEL_DELTA a notch); 0 for any other axis.
int WheelRotation(const wxMouseEvent& event);

// The mirror of a window, or null when it is gone or is not of that type.
Mirror* FindMirror(HWND window);
template <typename M>
M* FindMirrorOf(HWND window) {
  return dynamic_cast<M*>(FindMirror(window));
}

// Called after every piece of user input has been handed to the model: the message loop that
// waits for input looks at the queue again.
void InputDelivered();

// Binds a widget event to a member of the window's mirror. The handler holds only the handle, so
// an event that comes after the window is gone finds no mirror and is dropped; so is an event
// caused by the mirror's own change of its widget.
template <typename M, typename Event, typename Tag>
void BindInput(wxWindow* widget, const Tag& type, HWND window, void (M::*handler)(Event&)) {
  widget->Bind(type, [window, handler](Event& event) {
    M* mirror = FindMirrorOf<M>(window);
    if (!mirror || mirror->quiet) {
      event.Skip();
      return;
    }
    (mirror->*handler)(event);
    InputDelivered();
  });
}

// Creates the mirror of a window whose record is complete; `parent` is the container of its
// parent's mirror (null for a top-level window). Null for a kind it cannot show.
std::unique_ptr<Mirror> CreateMirror(HWND window, wxWindow* parent);

}  // namespace platform::wx

// A window of a CS_OWNDC class: a wxGLCanvas whose context the program makes current while it
// draws. The pointer, the wheel and keys over it go to the window as mouse and key messages; a
// repaint the display asks for comes to the program as WM_PAINT through the queue.
#include <wx/dcclient.h>
#include <wx/glcanvas.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

wxGLAttributes PixelFormat(int depthBits) {
  wxGLAttributes pixels;
  pixels.PlatformDefaults().RGBA().DoubleBuffer().Depth(depthBits).EndList();
  return pixels;
}

WPARAM HeldKeys(const wxMouseState& state) {
  WPARAM keys = 0;
  if (state.LeftIsDown()) keys |= MK_LBUTTON;
  if (state.MiddleIsDown()) keys |= MK_MBUTTON;
  if (state.ShiftDown()) keys |= MK_SHIFT;
  if (state.ControlDown()) keys |= MK_CONTROL;
  return keys;
}

int VirtualKey(const wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return VK_NUMPAD0 + (code - WXK_NUMPAD0);
  if (code >= '0' && code <= '9') return code;
  if (code >= 'A' && code <= 'Z') return code;
  return 0;
}

class GLCanvasMirror : public Mirror {
 public:
  GLCanvasMirror(HWND window, wxWindow* parent) : Mirror(window) {
    wxGLAttributes pixels = PixelFormat(24);
    if (!wxGLCanvas::IsDisplaySupported(pixels)) pixels = PixelFormat(16);
    canvas_ = new wxGLCanvas(parent, pixels, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    Adopt(canvas_);
    canvas_->Bind(wxEVT_PAINT, [window](wxPaintEvent&) {
      GLCanvasMirror* mirror = FindMirrorOf<GLCanvasMirror>(window);
      if (!mirror) return;
      wxPaintDC validated(mirror->canvas_);
      user::Exposed(window);
      InputDelivered();
    });
    // GL draws every pixel: nothing to erase first (which would flicker).
    canvas_->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION}) {
      BindInput(canvas_, type, window, &GLCanvasMirror::OnMouse);
    }
    BindInput(canvas_, wxEVT_MOUSEWHEEL, window, &GLCanvasMirror::OnWheel);
    BindInput(canvas_, wxEVT_KEY_DOWN, window, &GLCanvasMirror::OnKey);
    // Keys go to the view under the pointer, as in 3D tools, while its window is the active one.
    canvas_->Bind(wxEVT_ENTER_WINDOW, [window](wxMouseEvent& event) {
      event.Skip();
      GLCanvasMirror* mirror = FindMirrorOf<GLCanvasMirror>(window);
      wxTopLevelWindow* frame = mirror ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(mirror->canvas_)) : nullptr;
      if (frame && frame->IsActive()) mirror->canvas_->SetFocus();
    });
  }

  ~GLCanvasMirror() override { delete context_; }

  bool MakeGLCurrent() override {
    if (!canvas_->IsShownOnScreen()) return false;
    if (!context_) CreateContext();
    return context_ && canvas_->SetCurrent(*context_);
  }

  void SwapGLBuffers() override { canvas_->SwapBuffers(); }

 private:
  // 3.3 core where the driver has it, else whatever it gives (2.1 with Mesa's older drivers).
  void CreateContext() {
    // A context the driver refuses is logged by wx, which would show the log in a box later; the
    // refusal only means trying the next kind.
    wxLogNull quietLog;
    wxGLContextAttrs core;
    core.PlatformDefaults().CoreProfile().OGLVersion(3, 3).EndList();
    context_ = new wxGLContext(canvas_, nullptr, &core);
    if (context_->IsOK()) return;
    delete context_;
    wxGLContextAttrs legacy;
    legacy.PlatformDefaults().OGLVersion(2, 1).EndList();
    context_ = new wxGLContext(canvas_, nullptr, &legacy);
    if (context_->IsOK()) return;
    delete context_;
    context_ = nullptr;
  }

  void OnMouse(wxMouseEvent& event) {
    UINT message = WM_MOUSEMOVE;
    if (event.LeftDown()) message = WM_LBUTTONDOWN;
    else if (event.LeftUp()) message = WM_LBUTTONUP;
    else if (event.MiddleDown()) message = WM_MBUTTONDOWN;
    else if (event.MiddleUp()) message = WM_MBUTTONUP;
    // A drag goes on outside the view until the button is let go.
    if ((event.LeftDown() || event.MiddleDown()) && !canvas_->HasCapture()) canvas_->CaptureMouse();
    if ((event.LeftUp() || event.MiddleUp()) && canvas_->HasCapture() && !event.LeftIsDown() &&
        !event.MiddleIsDown()) {
      canvas_->ReleaseMouse();
    }
    if (event.ButtonDown()) canvas_->SetFocus();
    user::Pointer(handle, message, event.GetX(), event.GetY(), HeldKeys(event));
  }

  void OnWheel(wxMouseEvent& event) {
    const int notches = event.GetWheelRotation() * WHEEL_DELTA / std::max(event.GetWheelDelta(), 1);
    user::Wheel(handle, notches, event.GetX(), event.GetY(), HeldKeys(event));
  }

  void OnKey(wxKeyEvent& event) {
    const int key = VirtualKey(event);
    if (key && !event.HasAnyModifiers()) user::KeyDown(handle, key);
    else event.Skip();
  }

  wxGLCanvas* canvas_ = nullptr;
  wxGLContext* context_ = nullptr;
};

}  // namespace

std::unique_ptr<Mirror> CreateGLCanvasMirror(HWND window, wxWindow* parent) {
  return std::make_unique<GLCanvasMirror>(window, parent);
}

}  // namespace platform::wx

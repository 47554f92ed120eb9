#pragma once
// The mirror of each kind of window (see mirror.h). `parent` is the container of the parent's
// mirror; for a top-level window it is its owner's top-level widget, or null.
#include <memory>

#include "platform/window/wx/mirror.h"

namespace platform::wx {

std::unique_ptr<Mirror> CreateTopLevelMirror(HWND window, wxWindow* owner);
std::unique_ptr<Mirror> CreateStaticMirror(HWND window, wxWindow* parent);
std::unique_ptr<Mirror> CreateButtonMirror(HWND window, wxWindow* parent);
std::unique_ptr<Mirror> CreateComboMirror(HWND window, wxWindow* parent);
std::unique_ptr<Mirror> CreateTrackbarMirror(HWND window, wxWindow* parent);
std::unique_ptr<Mirror> CreateListMirror(HWND window, wxWindow* parent);
std::unique_ptr<Mirror> CreateTreeMirror(HWND window, wxWindow* parent);
std::unique_ptr<Mirror> CreateScrollRegionMirror(HWND window, wxWindow* parent);
std::unique_ptr<Mirror> CreateChildWindowMirror(HWND window, wxWindow* parent);
// A child window of a CS_OWNDC class (drawn with OpenGL).
std::unique_ptr<Mirror> CreateGLCanvasMirror(HWND window, wxWindow* parent);

}  // namespace platform::wx

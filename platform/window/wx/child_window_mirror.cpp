// A child window of a program's own class: an empty panel, so its own children have a place.
#include <wx/panel.h>

#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

class ChildWindowMirror : public Mirror {
 public:
  ChildWindowMirror(HWND window, wxWindow* parent) : Mirror(window) {
    Adopt(new wxPanel(parent, wxID_ANY));
  }
};

}  // namespace

std::unique_ptr<Mirror> CreateChildWindowMirror(HWND window, wxWindow* parent) {
  return std::make_unique<ChildWindowMirror>(window, parent);
}

}  // namespace platform::wx

// The baseline of the window benchmark: a wxWidgets frame with an empty panel, of the client size
// of morphane's main window, and nothing else.
#include <wx/wx.h>

namespace {

// morphane's outer 730 x 550 less the frame Win32 draws around a captioned window.
constexpr int CLIENT_WIDTH = 724;
constexpr int CLIENT_HEIGHT = 525;

}  // namespace

// Outside the unnamed namespace: the wxGetApp() that wxIMPLEMENT_APP defines returns this class,
// and with an internal one it would be an unused internal function, which Clang refuses.
class BareFrame : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare frame");
    new wxPanel(frame);
    frame->SetClientSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(BareFrame);

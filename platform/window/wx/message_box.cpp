#include "platform/window/wx/message_box.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/window/win_constants.h"
#include "platform/window/window.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/gtk_calls.h"
#include "platform/window/wx/mirror.h"
#include "platform/window/wx/modal_loop.h"

namespace platform::wx {

namespace {

constexpr int kLongestLine = 560;  // pixels
// The title bar's icon, buttons and margins beside the caption.
constexpr int kTitleBarControls = 110;  // pixels

struct Choice {
  int answer;
  const char* label;
};

std::vector<Choice> Choices(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    default:
      return {{IDOK, "OK"}};
  }
}

// What Escape and the close box give: Cancel when there is one, OK when it is the only button;
// a Yes/No box cannot be dismissed that way.
int DismissAnswer(const std::vector<Choice>& choices) {
  for (const Choice& choice : choices) {
    if (choice.answer == IDCANCEL) return IDCANCEL;
  }
  return choices.size() == 1 ? choices.front().answer : 0;
}

// The icon of the box, drawn here: the GTK theme may have none.
wxBitmap IconPicture(UINT type) {
  wxColour fill;
  wxString mark;
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
      fill = wxColour(200, 30, 30);
      mark = "X";
      break;
    case MB_ICONQUESTION:
      fill = wxColour(30, 90, 200);
      mark = "?";
      break;
    case MB_ICONEXCLAMATION:
      fill = wxColour(230, 180, 0);
      mark = "!";
      break;
    case MB_ICONINFORMATION:
      fill = wxColour(30, 90, 200);
      mark = "i";
      break;
    default:
      return wxBitmap();
  }
  wxBitmap picture(32, 32);
  wxMemoryDC dc(picture);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(wxPen(fill.ChangeLightness(70)));
  dc.DrawEllipse(1, 1, 30, 30);
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFontInfo(14).Bold());
  const wxSize extent = dc.GetTextExtent(mark);
  dc.DrawText(mark, (32 - extent.x) / 2, (32 - extent.y) / 2);
  dc.SelectObject(wxNullBitmap);
  return picture;
}

// Win32 makes a message box wide enough for its caption; a window manager would cut a caption
// that is wider than the box short.
void WidenForCaption(wxDialog& box) {
  const wxFont titleFont = box.GetFont().Bold();
  int captionWidth = 0;
  box.GetTextExtent(box.GetTitle(), &captionWidth, nullptr, nullptr, nullptr, &titleFont);
  const int wanted = captionWidth + kTitleBarControls;
  const wxSize client = box.GetClientSize();
  if (client.x >= wanted) return;
  box.SetClientSize(wanted, client.y);
  box.Layout();
}

int DefaultIndex(UINT type, std::size_t count) {
  std::size_t index = 0;
  switch (type & MB_DEFMASK) {
    case MB_DEFBUTTON2:
      index = 1;
      break;
    case MB_DEFBUTTON3:
      index = 2;
      break;
    default:
      break;
  }
  return static_cast<int>(index < count ? index : 0);
}

}  // namespace

int RunMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  const std::vector<Choice> choices = Choices(type);
  const int dismiss = DismissAnswer(choices);
  Mirror* ownerMirror = FindMirror(owner);
  // Above everything: a box without an owner, or one below a topmost popup, could otherwise open
  // behind the program's windows and leave the user waiting on a question nobody sees.
  long style = wxCAPTION | wxSTAY_ON_TOP;
  if (dismiss) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
  auto* box = new wxDialog(ownerMirror ? ownerMirror->widget : nullptr, wxID_ANY,
                           DisplayText(caption), wxDefaultPosition, wxDefaultSize, style);
  // Shared with the handlers, which may outlive this call until wx deletes the box.
  auto answer = std::make_shared<int>(0);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  const wxBitmap icon = IconPicture(type);
  if (icon.IsOk()) body->Add(new wxStaticBitmap(box, wxID_ANY, icon), 0, wxALL, 12);
  auto* message = new wxStaticText(box, wxID_ANY, DisplayText(text));
  // Long lines wrap, as Win32 wraps them, instead of making the box wider than the screen.
  message->Wrap(std::min(kLongestLine, wxGetDisplaySize().x * 3 / 4));
  body->Add(message, 1, wxALL | wxALIGN_CENTER_VERTICAL, 12);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  const int defaultIndex = DefaultIndex(type, choices.size());
  wxButton* defaultButton = nullptr;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    auto* button = new wxButton(box, wxID_ANY, choices[i].label);
    const int chosen = choices[i].answer;
    button->Bind(wxEVT_BUTTON, [answer, chosen](wxCommandEvent&) {
      *answer = chosen;
      InputDelivered();
    });
    buttons->Add(button, 0, wxALL, 6);
    if (static_cast<int>(i) == defaultIndex) defaultButton = button;
  }
  buttons->AddStretchSpacer();
  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(body, 1, wxEXPAND);
  layout->Add(buttons, 0, wxEXPAND | wxBOTTOM, 6);
  box->SetSizerAndFit(layout);
  WidenForCaption(*box);

  box->Bind(wxEVT_CHAR_HOOK, [answer, dismiss](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE) {
      event.Skip();
    } else if (dismiss) {
      *answer = dismiss;
      InputDelivered();
    }
  });
  box->Bind(wxEVT_CLOSE_WINDOW, [answer, dismiss](wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    if (dismiss) *answer = dismiss;
    InputDelivered();
  });

  box->CentreOnParent();
  // An owned box holds all input, as the disabled owner would refuse it on Win32; a box without
  // an owner leaves the program's windows usable, as Win32 does.
  if (ownerMirror) SetModal(box, true);
  box->Show();
  box->Raise();
  if (defaultButton) {
    defaultButton->SetDefault();
    defaultButton->SetFocus();
  }
  RunModalLoop([answer] { return *answer != 0; });
  box->Hide();
  box->Destroy();
  // Ended by the quit message: the answer a dismissal gives, else the default button's.
  if (*answer == 0) *answer = dismiss ? dismiss : choices[defaultIndex].answer;
  return *answer;
}

}  // namespace platform::wx

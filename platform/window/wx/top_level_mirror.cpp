// Top-level windows: a wxFrame (a wxDialog for dialogs) holding one panel that is the client
// area. The client area gets the size Win32 leaves inside the window's outer size for its style
// (the model computes it); the window manager draws its own frame around that. Keys a Win32
// message loop would see first (Alt+character for accelerators, Escape and Enter in a dialog)
// are taken here before any control sees them.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "platform/window/user_input.h"
#include "platform/window/win_constants.h"
#include "platform/window/window.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/mirrors.h"

namespace platform::wx {

namespace {

long FrameStyle(const model::WindowRecord& record) {
  long style = 0;
  if ((record.style & WS_CAPTION) == WS_CAPTION) style |= wxCAPTION;
  else style |= wxBORDER_NONE;
  if (record.style & WS_SYSMENU) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
  if (record.style & WS_MINIMIZEBOX) style |= wxMINIMIZE_BOX;
  if (record.style & WS_MAXIMIZEBOX) style |= wxMAXIMIZE_BOX;
  if (record.style & WS_THICKFRAME) style |= wxRESIZE_BORDER;
  if (record.exStyle & WS_EX_TOPMOST) style |= wxSTAY_ON_TOP;
  if (record.exStyle & WS_EX_TOOLWINDOW) style |= wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;
  return style;
}

// A Win32 menu text may carry its accelerator's name after a tab; wx would take that as an
// accelerator of its own, so only the text before it is shown.
wxString MenuText(const std::string& text) {
  return DisplayText(text.substr(0, text.find('\t')));
}

wxMenu* BuildMenu(const std::vector<MenuItemTemplate>& items) {
  auto* menu = new wxMenu;
  for (const MenuItemTemplate& item : items) {
    if (!item.items.empty()) {
      menu->AppendSubMenu(BuildMenu(item.items), MenuText(item.text));
    } else if (item.text.empty() && item.commandId == 0) {
      menu->AppendSeparator();
    } else {
      menu->Append(item.commandId, MenuText(item.text));
    }
  }
  return menu;
}

class TopLevelMirror : public Mirror {
 public:
  TopLevelMirror(HWND window, wxWindow* owner) : Mirror(window) {
    const model::WindowRecord* record = Record();
    const wxString title = DisplayText(record->text);
    isDialog_ = record->kind == model::ControlKind::Dialog;
    if (isDialog_) {
      frame_ = new wxDialog(owner, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, FrameStyle(*record));
    } else {
      frame_ = new wxFrame(owner, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, FrameStyle(*record));
    }
    panel_ = new wxPanel(frame_, wxID_ANY);
    // Plain texts are drawn by the panel (see static_mirror.cpp).
    panel_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { DrawChildrenWithoutWidget(panel_, handle); });
    ShowIcons();
    ShowMenu();
    Adopt(frame_);
    BindInput(widget, wxEVT_CHAR_HOOK, window, &TopLevelMirror::OnKey);
    BindInput(widget, wxEVT_CLOSE_WINDOW, window, &TopLevelMirror::OnClose);
    BindInput(widget, wxEVT_MENU, window, &TopLevelMirror::OnMenu);
    BindInput(widget, wxEVT_MOVE, window, &TopLevelMirror::OnMove);
    if (record->style & WS_THICKFRAME) BindInput(widget, wxEVT_SIZE, window, &TopLevelMirror::OnSize);
  }

  wxWindow* Container() const override { return panel_; }

  void Changed(WindowChange change, std::intptr_t detail) override {
    const model::WindowRecord* record = Record();
    if (!record) return;
    Quietly quietly(*this);
    switch (change) {
      case WindowChange::Text:
        frame_->SetTitle(DisplayText(record->text));
        break;
      case WindowChange::Menu:
        ShowMenu();
        Place();
        break;
      case WindowChange::Font:
        panel_->SetFont(DisplayFont(record->font));
        break;
      case WindowChange::Visibility:
        frame_->Show(record->visible());
        if (record->visible()) frame_->Raise();
        break;
      case WindowChange::Enabled:
        // A disabled top-level window looks the same on Win32, so its widgets keep their look:
        // the model refuses its input, and a modal window over it takes the input (SetModal).
        break;
      default:
        Mirror::Changed(change, detail);
        break;
    }
  }

  void Place() override {
    const model::WindowRecord* record = Record();
    if (!record) return;
    RECT client;
    GetClientRect(handle, &client);
    frame_->SetPosition(wxPoint(record->rect.left, record->rect.top));
    frame_->SetClientSize(client.right - client.left, client.bottom - client.top);
  }

 private:
  // The class's large and small icons, for the window manager.
  void ShowIcons() {
    const model::WindowRecord* record = Record();
    wxIconBundle icons;
    for (HICON icon : {record->icon, record->smallIcon}) {
      const wxBitmap picture = DisplayIcon(icon);
      if (!picture.IsOk()) continue;
      wxIcon shown;
      shown.CopyFromBitmap(picture);
      icons.AddIcon(shown);
    }
    if (!icons.IsEmpty()) frame_->SetIcons(icons);
  }

  void ShowMenu() {
    const model::WindowRecord* record = Record();
    const model::MenuRecord* menu = record ? model::FindMenu(record->menu) : nullptr;
    auto* shell = dynamic_cast<wxFrame*>(frame_);
    if (!shell) return;
    wxMenuBar* bar = nullptr;
    if (menu) {
      bar = new wxMenuBar;
      for (const MenuItemTemplate& item : menu->items) {
        if (!item.items.empty()) bar->Append(BuildMenu(item.items), MenuText(item.text));
      }
    }
    wxMenuBar* old = shell->GetMenuBar();
    shell->SetMenuBar(bar);
    delete old;
  }

  void OnKey(wxKeyEvent& event) {
    const int raw = static_cast<int>(event.GetRawKeyCode());
    if (event.AltDown() && !event.ControlDown() && raw >= 0x20 && raw < 0x7F) {
      // GTK reports Alt+"?" as Alt+Shift+"/": the character typed is the key symbol, which
      // already has Shift applied. GTK still sees the key, so Alt+letter opens a menu as the
      // default processing of WM_SYSCHAR does on Win32.
      user::TypeChar(handle, static_cast<char>(raw), true);
      event.Skip();
      return;
    }
    if (isDialog_ && !event.HasAnyModifiers()) {
      if (event.GetKeyCode() == WXK_ESCAPE) {
        // Win32 answers Escape with IDCANCEL even when the dialog has no Cancel button.
        user::DialogKey(handle, VK_ESCAPE);
        return;
      }
      const bool onButton = dynamic_cast<wxButton*>(wxWindow::FindFocus()) != nullptr;
      if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) && !onButton) {
        user::DialogKey(handle, VK_RETURN);
        return;
      }
    }
    event.Skip();
  }

  void OnClose(wxCloseEvent& event) {
    const HWND window = handle;
    const bool vetoed = event.CanVeto();
    if (vetoed) event.Veto();
    user::CloseWindow(window);
    // wx is closing the window whatever we say: the model lets it go too.
    if (!vetoed && model::Find(window)) DestroyWindow(window);
  }

  void OnMenu(wxCommandEvent& event) { user::ChooseMenuItem(handle, event.GetId()); }

  // Moved by the user or placed by the window manager: dialogs it owns open relative to it.
  void OnMove(wxMoveEvent& event) {
    event.Skip();
    const wxPoint at = frame_->GetPosition();
    user::MoveTopLevelWindow(handle, at.x, at.y);
  }

  // Resized by the user or the window manager: the program lays out its client area again.
  void OnSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize client = frame_->GetClientSize();
    user::ResizeTopLevelWindow(handle, client.GetWidth(), client.GetHeight());
  }

  wxTopLevelWindow* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  bool isDialog_ = false;
};

}  // namespace

std::unique_ptr<Mirror> CreateTopLevelMirror(HWND window, wxWindow* owner) {
  return std::make_unique<TopLevelMirror>(window, owner);
}

std::unique_ptr<Mirror> CreateMirror(HWND window, wxWindow* parent) {
  const model::WindowRecord* record = model::Find(window);
  if (!record) return nullptr;
  if (!record->parent) return CreateTopLevelMirror(window, parent);
  if (!parent) return nullptr;
  switch (record->kind) {
    case model::ControlKind::Static:
      return CreateStaticMirror(window, parent);
    case model::ControlKind::Button:
      return CreateButtonMirror(window, parent);
    case model::ControlKind::Combo:
      return CreateComboMirror(window, parent);
    case model::ControlKind::Trackbar:
      return CreateTrackbarMirror(window, parent);
    case model::ControlKind::ListView:
      return CreateListMirror(window, parent);
    case model::ControlKind::TreeView:
      return CreateTreeMirror(window, parent);
    case model::ControlKind::ScrollRegion:
      return CreateScrollRegionMirror(window, parent);
    default:
      if (record->classStyle & CS_OWNDC) return CreateGLCanvasMirror(window, parent);
      return CreateChildWindowMirror(window, parent);
  }
}

}  // namespace platform::wx

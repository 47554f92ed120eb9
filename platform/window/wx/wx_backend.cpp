// The wx backend: one mirror per model window, wx's event loop run while the model waits for
// input, modal loops that keep dispatching our posted messages.
#include "platform/window/wx/wx_backend.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/keys.h"
#include "platform/window/backend.h"
#include "platform/window/win_constants.h"
#include "platform/window/window.h"
#include "platform/window/wx/display.h"
#include "platform/window/wx/gtk_calls.h"
#include "platform/window/wx/message_box.h"
#include "platform/window/wx/mirrors.h"
#include "platform/window/wx/modal_loop.h"

namespace platform::wx {

namespace {

class Application : public wxApp {
 public:
  bool OnInit() override {
    // Windows come and go with the model; the last one closing ends nothing by itself.
    SetExitOnFrameDelete(false);
    return true;
  }
};

class WxBackend;
WxBackend* current = nullptr;

bool KeyDown(int virtualKey) {
  switch (virtualKey) {
    case VK_CONTROL:
      return wxGetKeyState(WXK_CONTROL);
    case VK_SHIFT:
      return wxGetKeyState(WXK_SHIFT);
    case VK_MENU:
      return wxGetKeyState(WXK_ALT);
    default:
      return false;
  }
}

class WxBackend : public Backend {
 public:
  WxBackend() { current = this; }

  ~WxBackend() override {
    mirrors_.clear();
    current = nullptr;
    SetKeyStateSource(nullptr);
    wxEntryCleanup();
  }

  Mirror* Find(HWND window) const {
    auto found = mirrors_.find(window);
    return found == mirrors_.end() ? nullptr : found->second.get();
  }

  void Created(HWND window) override {
    const model::WindowRecord* record = model::Find(window);
    if (!record) return;
    // The rows of a scroll region are set up by many messages each: their widgets are made once
    // the program is done, and only those near the view (see MakeWidgetsInView).
    const model::WindowRecord* parentRecord = model::Find(record->parent);
    if (parentRecord && (parentRecord->kind == model::ControlKind::ScrollRegion || waiting_.count(record->parent))) {
      waiting_.insert(window);
      viewChanged_ = true;
      return;
    }
    Make(window);
  }

  void Destroyed(HWND window) override {
    waiting_.erase(window);
    // Taken out first, so events the widget sends while it goes find no mirror.
    auto node = mirrors_.extract(window);
  }

  void Changed(HWND window, WindowChange change, std::intptr_t detail) override {
    if (change == WindowChange::ScrollBar || (change == WindowChange::Moved && waiting_.count(window))) {
      viewChanged_ = true;
    }
    Mirror* mirror = Find(window);
    if (!mirror) return;
    if (change == WindowChange::ZOrder) {
      KeepTabOrder(window, mirror->widget, false);
    } else {
      mirror->Changed(change, detail);
    }
  }

  void CursorChanged(HCURSOR cursor) override {
    const bool wait = cursor && cursor == LoadCursor(nullptr, IDC_WAIT);
    if (wait && !busy_) {
      wxBeginBusyCursor();
    } else if (!wait && busy_) {
      wxEndBusyCursor();
    }
    busy_ = wait;
  }

  void Posted() override { Wake(); }

  bool MakeGLCurrent(HWND window) override {
    Mirror* mirror = Find(window);
    return mirror && mirror->MakeGLCurrent();
  }

  void SwapGLBuffers(HWND window) override {
    if (Mirror* mirror = Find(window)) mirror->SwapGLBuffers();
  }

  // Runs wx's event loop until input has been handed to the model or a message was posted.
  bool WaitForInput() override {
    if (model::TopLevelWindows().empty()) return false;  // nobody left to give input
    MakeWidgetsInView();
    wxGUIEventLoop loop;
    waits_.push_back(&loop);
    {
      wxEventLoopActivator active(&loop);
      loop.Run();
    }
    waits_.pop_back();
    return true;
  }

  void Wake() {
    if (!waits_.empty() && waits_.back()->IsRunning()) waits_.back()->ScheduleExit();
  }

  void RunModal(HWND dialog) override {
    SetModalWidget(dialog, true);
    RunModalLoop([dialog] {
      const model::WindowRecord* record = model::Find(dialog);
      return !record || record->dialog.ended;
    });
    SetModalWidget(dialog, false);
  }

  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT type) override {
    MakeWidgetsInView();
    FitGtkStyleToWin32Sizes();
    return RunMessageBox(owner, text, caption, type);
  }

  int SystemMetric(int index) const override {
    if (index == SM_CXSCREEN || index == SM_CYSCREEN) {
      const wxRect screen = wxDisplay(0u).GetGeometry();
      return index == SM_CXSCREEN ? screen.width : screen.height;
    }
    return Backend::SystemMetric(index);
  }

 private:
  void Make(HWND window) {
    const model::WindowRecord* record = model::Find(window);
    if (!record) return;
    FitGtkStyleToWin32Sizes();
    wxWindow* parent = nullptr;
    if (record->parent) {
      Mirror* parentMirror = Find(record->parent);
      if (!parentMirror) return;
      parent = parentMirror->Container();
    } else if (Mirror* ownerMirror = Find(record->owner)) {
      parent = ownerMirror->widget;
    }
    std::unique_ptr<Mirror> mirror = CreateMirror(window, parent);
    if (!mirror) return;
    wxWindow* widget = mirror->widget;
    mirrors_[window] = std::move(mirror);
    KeepTabOrder(window, widget, true);
  }

  // Widgets keep the model's order of siblings for Tab: before the nearest later sibling that has
  // a widget, else after the nearest earlier one. A widget just made is last already when no later
  // sibling has one, as it is when windows are made in order.
  void KeepTabOrder(HWND window, wxWindow* widget, bool justMade) {
    const model::WindowRecord* record = model::Find(window);
    const model::WindowRecord* parent = record ? model::Find(record->parent) : nullptr;
    if (!parent || !widget) return;
    const std::vector<HWND>& siblings = parent->children;
    const auto at = std::find(siblings.begin(), siblings.end(), window);
    if (at == siblings.end()) return;
    for (auto after = at + 1; after != siblings.end(); ++after) {
      if (Mirror* next = Find(*after); next && next->widget) {
        widget->MoveBeforeInTabOrder(next->widget);
        return;
      }
    }
    if (justMade) return;
    for (auto before = at; before != siblings.begin();) {
      --before;
      if (Mirror* previous = Find(*before); previous && previous->widget) {
        widget->MoveAfterInTabOrder(previous->widget);
        return;
      }
    }
  }

  // Makes the widgets of scroll region rows that came near the view.
  void MakeWidgetsInView() {
    if (!viewChanged_) return;
    viewChanged_ = false;
    // In handle order, which is creation order: parents before their children.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      const HWND window = *it;
      const model::WindowRecord* record = model::Find(window);
      if (record && Find(record->parent) && NearRegionView(*record)) {
        it = waiting_.erase(it);
        Make(window);
      } else {
        ++it;
      }
    }
  }

  // Only a dialog with an owner holds all input: Win32 disables the owner alone, and a dialog
  // without one leaves the program's windows usable.
  void SetModalWidget(HWND window, bool modal) {
    const model::WindowRecord* record = model::Find(window);
    Mirror* mirror = Find(window);
    if (record && record->owner && mirror) SetModal(dynamic_cast<wxTopLevelWindow*>(mirror->widget), modal);
  }

  std::map<HWND, std::unique_ptr<Mirror>> mirrors_;
  std::set<HWND> waiting_;  // children of scroll regions whose widgets are not made yet
  bool viewChanged_ = false;
  std::vector<wxGUIEventLoop*> waits_;
  bool busy_ = false;
};

// A failed wx check is reported on standard error; wx's own report is a dialog, which would stop
// the program (and any test driving it) until someone answers it.
void ReportWxCheck(const wxString& file, int line, const wxString& function, const wxString& condition,
                   const wxString& message) {
  std::fprintf(stderr, "wx check failed at %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
               function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
}

std::unique_ptr<Backend> CreateWxBackend() {
  wxSetAssertHandler(ReportWxCheck);
  // GTK would scale fonts with the desktop's text scaling; the layouts are fixed pixels.
  setenv("GDK_DPI_SCALE", "1", 1);
  // Window positions and always-on-top need X (XWayland on a Wayland desktop); a GDK_BACKEND the
  // user set is kept.
  if (std::getenv("DISPLAY")) setenv("GDK_BACKEND", "x11", 0);
  // GTK names the windows' class after the program.
  static char* arguments[] = {program_invocation_short_name, nullptr};
  static int argumentCount = 1;
  // GDK's own GL, which we never use (the GL canvas talks to GLX itself), would have it load the
  // GL driver while it opens the display, the first time on each display. Only GTK's start reads
  // it: it is taken back so that programs we start do not inherit it.
  const bool glTurnedOff = !std::getenv("GDK_GL") && setenv("GDK_GL", "disable", 0) == 0;
  // fontconfig reads its configuration and caches (some 3 ms) while GTK opens the display, which
  // touches no font; the font map is made with the first widget. Opening the display also takes
  // a desktop launch's startup id out of the environment, which fontconfig reads too: then the
  // fonts are read first.
  std::thread fonts;
  if (!std::getenv("DESKTOP_STARTUP_ID") && !std::getenv("DESKTOP_AUTOSTART_ID")) {
    try {
      fonts = std::thread(LoadPrivateFonts);
    } catch (const std::system_error&) {
    }
  }
  if (!fonts.joinable()) LoadPrivateFonts();
  wxApp::SetInstance(new Application);
  const bool started = wxEntryStart(argumentCount, arguments);
  if (fonts.joinable()) fonts.join();
  if (glTurnedOff) unsetenv("GDK_GL");
  if (!started) return nullptr;
  if (!wxTheApp || !wxTheApp->CallOnInit()) {
    wxEntryCleanup();
    return nullptr;
  }
  SetKeyStateSource(KeyDown);
  return std::make_unique<WxBackend>();
}

}  // namespace

Mirror* FindMirror(HWND window) { return current && window ? current->Find(window) : nullptr; }

void InputDelivered() {
  if (current) current->Wake();
}

}  // namespace platform::wx

namespace platform {

void RegisterWxBackend() { SetDisplayBackendFactory(wx::CreateWxBackend); }

}  // namespace platform

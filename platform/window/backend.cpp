// Choosing and holding the backend; system values that come from it.
#include "platform/window/backend.h"

#include <cstdlib>
#include <utility>

#include "platform/window/headless_backend.h"
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// A function-local static is built on first use, so a factory can be registered even during static
// initialization.
std::function<std::unique_ptr<Backend>()>& DisplayFactory() {
  static std::function<std::unique_ptr<Backend>()> factory;
  return factory;
}

// A variable that is set but empty counts as no display.
bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int Backend::SystemMetric(int index) const {
  switch (index) {
    case SM_CXSCREEN:
      return 1920;
    case SM_CYSCREEN:
      return 1080;
    case SM_CYCAPTION:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CYMENU:
      return 19;
    case SM_CYSMCAPTION:
      return 15;
    case SM_CXVSCROLL:
      return 17;
    default:
      return 0;
  }
}

// Dereferences the held pointer, so a backend must be installed by then. Don't keep the reference
// across InstallBackend, which replaces the object.
Backend& CurrentBackend() { return *detail::Get().backend; }

// A null backend is ignored and the current one stays in place.
void InstallBackend(std::unique_ptr<Backend> backend) {
  if (backend) detail::Get().backend = std::move(backend);
}

void SetDisplayBackendFactory(std::function<std::unique_ptr<Backend>()> factory) {
  DisplayFactory() = std::move(factory);
}

// The factory runs only when the environment names a display, and it may return null to decline;
// either way the headless backend takes over, so one is installed on every path.
BackendKind StartWindowSystem() {
  if (DisplayNamed() && DisplayFactory()) {
    if (std::unique_ptr<Backend> display = DisplayFactory()()) {
      InstallBackend(std::move(display));
      return BackendKind::Display;
    }
  }
  InstallBackend(std::make_unique<HeadlessBackend>());
  return BackendKind::Headless;
}

int GetSystemMetrics(int index) { return CurrentBackend().SystemMetric(index); }

// Only a null name, meaning the program itself, gets a handle.
HINSTANCE GetModuleHandle(const char* moduleName) {
  // One module: the program itself.
  return moduleName ? nullptr : detail::ToHandle<HINSTANCE>(0x400000);
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) { return init != nullptr; }

}  // namespace platform

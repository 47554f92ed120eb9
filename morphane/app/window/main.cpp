// morphane-window: the window of morphane, the one part that loads the display toolkit. morphane
// starts it in its own place when it is run without a command, in the working folder it chose.
#include <iostream>

#include "morphane/app/main_window.h"
#include "morphane/app/start_preload.h"
#include "morphane/preview/gl/gl_renderer.h"
#include "platform/standard_streams.h"
#include "platform/text.h"
#include "platform/window/backend.h"
#include "platform/window/window.h"
#include "platform/window/wx/wx_backend.h"

int main(int, char** argv) {
  platform::OpenMissingStandardStreams();
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  platform::RegisterWxBackend();
  InstallGLPreviewDrawing();
  const platform::BackendKind backend = platform::StartWindowSystem();
  // Once the toolkit has changed the environment, which the reading thread looks at too; GTK
  // reads its theme when the first window is made, while the thread reads the data.
  BeginStartOutfitPreload();
  if (backend == platform::BackendKind::Headless) {
    std::cerr << "morphane: no display; the window runs unseen and ends at once. "
                 "Without a display use: morphane --build OUTFIT (see --help)\n";
  }
  return WinMain(platform::GetModuleHandle(nullptr), nullptr, argv[0], platform::SW_SHOWDEFAULT);
}

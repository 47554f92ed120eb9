// tintara: blends texture mods over the game's textures. Runs from its working folder; the command
// line is not read.
#include <cstdio>

#include "platform/standard_streams.h"
#include "platform/text.h"
#include "platform/window/backend.h"
#include "platform/window/wx/wx_backend.h"
#include "tintara/app/entry.h"

int main() {
  platform::OpenMissingStandardStreams();
  platform::SetAnsiCodePage(platform::CP_WESTERN);
  platform::RegisterWxBackend();
  bool headless = platform::StartWindowSystem() == platform::BackendKind::Headless;
  platform::HINSTANCE instance = platform::GetModuleHandle(nullptr);
  int exitCode = 0;
  if (!StartTintara(instance, platform::SW_SHOWDEFAULT, exitCode)) return exitCode;
  if (headless) {
    std::fprintf(stderr,
                 "tintara: no display; the window runs unseen and ends at once. Without a display, set "
                 "<AutoHeadFix>true</AutoHeadFix> in Config.xml for the automatic neck seam fix.\n");
  }
  return RunMessageLoop();
}

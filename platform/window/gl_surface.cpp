#include "platform/window/gl_surface.h"

#include "platform/window/model.h"
#include "platform/window/state.h"
#include "platform/window/window.h"

namespace platform {

bool MakeGLCurrent(HWND window) {
  const model::WindowRecord* record = model::Find(window);
  if (!record || !(record->classStyle & CS_OWNDC) || !IsWindowVisible(window)) return false;
  return detail::Get().backend->MakeGLCurrent(window);
}

void SwapGLBuffers(HWND window) {
  if (model::Find(window)) detail::Get().backend->SwapGLBuffers(window);
}

}  // namespace platform

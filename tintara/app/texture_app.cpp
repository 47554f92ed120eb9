#include "tintara/app/texture_app.h"

#include "tintara/app/preview_window.h"
#include "tintara/image/image_store.h"

TextureApp* theApp = nullptr;

TextureApp::TextureApp(platform::HWND mainWindow, platform::HINSTANCE instance)
    : mainWindow(mainWindow), instance(instance) {
  platform::INITCOMMONCONTROLSEX controls;
  controls.dwICC = platform::ICC_LISTVIEW_CLASSES;
  platform::InitCommonControlsEx(&controls);
  LoadConfig();
}

TextureApp::~TextureApp() {
  delete store;
  store = nullptr;
  // Popups are not children of the main window, so they outlive it until here.
  for (const auto& popup : openPreviews) {
    if (platform::IsWindow(popup->window)) platform::DestroyWindow(popup->window);
  }
  // Freed only after the windows are destroyed, because their procedure still reads the record on
  // WM_DESTROY.
  openPreviews.clear();
  previewWindow = nullptr;
}

void InitializeApp() {
  theApp->store = new ImageStore();
  InitImageLibrary();
  theApp->store->catalog.LoadSetDefs();
  theApp->store->SetOptions(theApp->config);
}

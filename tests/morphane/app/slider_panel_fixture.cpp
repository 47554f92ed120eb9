/*
 * Drives a SliderApp on a headless window: the constructor builds the window, font and app, then
 * points the file-wide scrolled at the app, so that horizontal-scroll messages to the window reach
 * OnHScroll. Until that last step, and again from the start of the destructor, the window
 * procedure hands such messages to the default one. As scrolled is shared, two fixtures must not
 * live at once.
 */
#include "tests/morphane/app/slider_panel_fixture.h"

#include "platform/wine_prefix.h"
#include "platform/window/window.h"

namespace {

SliderApp* scrolled = nullptr;

platform::LRESULT TestWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) {
  if (message == platform::WM_HSCROLL && scrolled) {
    scrolled->OnHScroll(platform::LOWORD(wParam), reinterpret_cast<platform::HWND>(lParam),
                        platform::HIWORD(wParam));
    return 0;
  }
  return platform::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

SliderWindowTest::SliderWindowTest() {
  // No registry of a real game prefix may leak into the tests.
  platform::OverrideWinePrefix(folder.At("no-prefix"));
  inside = std::make_unique<test_support::WorkingFolder>(folder.path());
  platform::HINSTANCE instance = platform::GetModuleHandle(nullptr);
  platform::WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = TestWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "SliderPanelTestWindow";
  platform::RegisterClassEx(&windowClass);  // fails harmlessly when an earlier test registered it
  mainWindow = platform::CreateWindowEx(0, "SliderPanelTestWindow", "Test", platform::WS_OVERLAPPEDWINDOW, 0, 0, 730,
                                        550, nullptr, nullptr, instance, nullptr);
  platform::ShowWindow(mainWindow, platform::SW_SHOW);
  font = platform::CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  app = std::make_unique<SliderApp>(mainWindow, instance);
  app->font = font;
  panel = &app->sliders;
  panel->parent = mainWindow;
  panel->instance = instance;
  panel->font = font;
  scrolled = app.get();
}

SliderWindowTest::~SliderWindowTest() {
  // The destructor body runs before the members go, so a scroll message sent during teardown
  // cannot reach a half-destroyed app.
  scrolled = nullptr;
  platform::OverrideWinePrefix("");
}

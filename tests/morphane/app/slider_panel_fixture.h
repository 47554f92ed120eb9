#pragma once
// A main window on the headless backend whose horizontal-scroll messages reach a SliderApp as
// the program's own window procedure passes them, for driving slider rows as a user does.
#include <memory>
#include <string>

#include "morphane/app/slider_app.h"
#include "platform/window/headless_driver.h"
#include "tests/support/temp_folder.h"

class SliderWindowTest {
 public:
  SliderWindowTest();
  ~SliderWindowTest();

  platform::RECT Rect(platform::HWND window) const { return driver.Rect(window); }
  std::string Text(platform::HWND window) const { return driver.Text(window); }

  platform::HeadlessDriver driver;
  test_support::TempFolder folder;  // the working folder while the test runs
  std::unique_ptr<test_support::WorkingFolder> inside;
  platform::HWND mainWindow = nullptr;
  platform::HFONT font = nullptr;
  std::unique_ptr<SliderApp> app;
  SliderPanel* panel = nullptr;
};

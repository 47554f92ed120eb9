#pragma once
// morphane started in a fresh working folder on the headless window system, with the program's
// own start-up code, and driven as a user would.
#include <memory>
#include <string>
#include <vector>

#include "morphane/app/slider_app.h"
#include "platform/window/headless_driver.h"
#include "tests/support/game_prefix.h"
#include "tests/support/temp_folder.h"
#include "tools/morphane-example/workspace.h"

class MorphaneAppTest : public ::testing::Test {
 protected:
  MorphaneAppTest();
  ~MorphaneAppTest() override;

  // The files of a workspace description, written into the working folder.
  void Write(const morphane_example::Workspace& workspace);
  // The program's start-up up to the message loop; theApp exists afterwards.
  void Start();
  // Closes the window and deletes theApp, as the end of the program does.
  void Stop();

  platform::HWND Main() const { return theApp->mainWindow; }
  platform::HWND Child(int id) const { return driver.FindChildById(Main(), id); }
  std::string SelectedText(platform::HWND combo) const;
  // Picks the entry with this text, as a user does.
  bool Pick(platform::HWND combo, const std::string& text);
  // The slider state of that name in one column (small: left).
  const SliderState* Slider(bool small, const std::string& name) const;
  bool Exists(const std::string& relative) const;

  platform::HeadlessDriver driver;
  std::unique_ptr<test_support::GamePrefix> prefix = std::make_unique<test_support::GamePrefix>("");
  test_support::TempFolder folder;
  test_support::WorkingFolder inside{folder.path()};
};

// A workspace with one outfit "VelquinBody" (small meshes, no sliders, no presets) to build on.
morphane_example::Workspace BareWorkspace();
morphane_example::Slider SliderOnBody(const std::string& name, float small, float big, float inflate, float low,
                                    float high);

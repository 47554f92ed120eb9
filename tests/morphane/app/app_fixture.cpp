/*
 * Runs the program inside a test and gives the tests short ways to act on it and read it back.
 * Write puts a described workspace into the temporary folder, Start runs the start-up code that
 * sets the global theApp, and the other helpers go through the headless driver or theApp, so most
 * of them need a running program. Stop ends it again, which lets one test go through several
 * Write, Start and Stop rounds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "morphane/app/main_window.h"
#include "tests/morphane/app/app_fixture.h"
#include "platform/window/window.h"

MorphaneAppTest::MorphaneAppTest() = default;

MorphaneAppTest::~MorphaneAppTest() { Stop(); }

// The window goes first, while theApp still holds its handle. Clearing the pointer makes a second
// call, such as the destructor's after an explicit Stop, do nothing.
void MorphaneAppTest::Stop() {
  if (!theApp) return;
  platform::DestroyWindow(theApp->mainWindow);
  delete theApp;
  theApp = nullptr;
}

void MorphaneAppTest::Write(const morphane_example::Workspace& workspace) {
  std::string error;
  ASSERT_TRUE(morphane_example::WriteWorkspace(folder.path(), workspace, error)) << error;
}

void MorphaneAppTest::Start() {
  // A failed ASSERT leaves only this function; the test body that called Start still goes on.
  ASSERT_TRUE(StartMainWindow(platform::GetModuleHandle(nullptr), platform::SW_SHOWNORMAL));
  ASSERT_NE(theApp, nullptr);
}

std::string MorphaneAppTest::SelectedText(platform::HWND combo) const {
  const int selected = driver.ComboSelection(combo);
  // A negative index means that nothing is selected and gives empty text.
  return selected < 0 ? "" : driver.ComboItems(combo).at(static_cast<std::size_t>(selected));
}

bool MorphaneAppTest::Pick(platform::HWND combo, const std::string& text) {
  const auto items = driver.ComboItems(combo);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With equal entries the first one is picked.
    if (items[i] == text) return driver.PickComboItem(combo, static_cast<int>(i));
  }
  ADD_FAILURE() << "no entry " << text;
  return false;
}

const SliderState* MorphaneAppTest::Slider(bool small, const std::string& name) const {
  for (const SliderState& state : small ? theApp->sliders.smallSliders : theApp->sliders.bigSliders) {
    // The result points into the app's own list, so look it up again after an outfit change.
    if (state.name == name) return &state;
  }
  ADD_FAILURE() << "no slider " << name;
  return nullptr;
}

bool MorphaneAppTest::Exists(const std::string& relative) const {
  return std::filesystem::exists(folder.At(relative));
}

morphane_example::Workspace BareWorkspace() {
  morphane_example::Workspace workspace;
  workspace.configXml =
      "<MorphaneConfig><GameDataPath>.\\GameData\\</GameDataPath>"
      "<ShapeDataPath>.\\ShapeData\\</ShapeDataPath></MorphaneConfig>";
  workspace.folders = {"GameData/meshes/body"};
  morphane_example::SliderSet set;
  set.name = "VelquinBody";
  set.setFolder = "Body";
  set.sourceFile = "body.nif";
  set.outputPath = "meshes\\body";
  set.outputFile = "femalebody";
  set.mesh.bodyVertices = 300;
  set.mesh.handVertices = 60;
  set.mesh.feetVertices = 0;
  set.baseShapes = {{"Body", "BaseShape"}, {"Hands", "Hands"}};
  workspace.setFiles = {{"Body.xml", {set}}};
  return workspace;
}

morphane_example::Slider SliderOnBody(const std::string& name, float small, float big, float inflate, float low,
                                    float high) {
  morphane_example::Slider slider;
  slider.name = name;
  slider.small = small;
  slider.big = big;
  morphane_example::DataFile file;
  file.fileName = name + ".mrx";
  file.target = "Body";
  file.bodyChange.inflate = inflate;
  file.bodyChange.bandLow = low;
  file.bodyChange.bandHigh = high;
  slider.files = {file};
  return slider;
}

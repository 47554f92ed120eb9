// The outfit and preset lists, the column headings and the buttons of the main window.
#include <string>
#include <vector>

#include "morphane/app/build_failure_text.h"
#include "morphane/app/slider_app.h"
#include "morphane/app/texts.h"
#include "morphane/build/slider_data_generator.h"
#include "platform/keys.h"
#include "platform/window/controls.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

constexpr int CONTROL_TEXT_CAPACITY = 256;
// The slider rows scroll in a region from just below the headings' text to above the create
// button, tall enough for twelve rows where the rows have always been (the first at y = 100).
constexpr int SLIDER_REGION_TOP = 95;
constexpr int SLIDER_REGION_HEIGHT = 360;
constexpr int CREATE_BUTTON_TOP = SLIDER_REGION_TOP + SLIDER_REGION_HEIGHT + 5;

// The parent and instance come from theApp, so theApp must already be set when this runs. The id
// travels in the menu parameter, which is where Win32 expects a child window's identifier; labels
// pass 0. A null font leaves the control with its default one, as the two column headings do.
HWND CreateControl(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                   int id, HFONT font) {
  HWND control = CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                theApp->mainWindow, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)),
                                theApp->instance, nullptr);
  if (font) SetFont(control, font);
  return control;
}

// The selected entry's text as the list holds it, cut to what a control text buffer holds.
std::string SelectedText(HWND combo) {
  char text[CONTROL_TEXT_CAPACITY] = {};
  GetWindowText(combo, text, CONTROL_TEXT_CAPACITY);
  return text;
}

}  // namespace

void SliderApp::CreateControls() {
  CreateControl("STATIC", TEXT_OUTFIT_LABEL, 0, 10, 13, 70, 30, 0, font);
  outfitList = CreateControl("ComboBox", "OutfitList", CBS_DROPDOWNLIST, 80, 10, 180, 500, IDC_OUTFIT_LIST, font);
  CreateControl("STATIC", TEXT_PRESET_LABEL, 0, 10, 43, 40, 30, 0, font);
  preSetsList = CreateControl("ComboBox", "PreSetsList", CBS_DROPDOWNLIST, 80, 40, 180, 500, IDC_PRESETS_LIST, font);
  FillPresetList();
  CreateControl("STATIC", TEXT_SMALL_HEADING, SS_CENTER, 80, 80, 200, 30, 0, nullptr);
  CreateControl("STATIC", TEXT_BIG_HEADING, SS_CENTER, 450, 80, 200, 30, 0, nullptr);
  RECT client;
  GetClientRect(mainWindow, &client);
  sliderRegion = CreateControl(SCROLL_REGION_CLASS, "", 0, 0, SLIDER_REGION_TOP, client.right, SLIDER_REGION_HEIGHT, 0,
                               nullptr);
  scrollregion::SetLineStep(sliderRegion, SLIDER_ROW_HEIGHT);
  LoadSliderSets(START_OUTFIT);
  createButton =
      CreateControl("BUTTON", TEXT_CREATE_BUTTON, BS_PUSHBUTTON, 300, CREATE_BUTTON_TOP, 128, 50, IDC_CREATE, font);
  // Between the create and the Generate buttons, clear of both and of the slider rows.
  CreateControl("BUTTON", TEXT_PREVIEW_BUTTON, BS_PUSHBUTTON, 440, 460, 120, 25, IDC_PREVIEW, font);
  if (config.count("EnableGenerator")) {
    generateButton =
        CreateControl("BUTTON", TEXT_GENERATE_BUTTON, BS_PUSHBUTTON, 570, 460, 128, 25, IDC_GENERATE, font);
  }
}

void SliderApp::FillPresetList() {
  std::vector<std::string> names;
  sliders.presets.GetNames(names);
  for (const std::string& name : names) combo::AddString(preSetsList, name.c_str());
  // The search starts after the first entry and wraps: with "NOVK" and "NOVK Slim" the list shows
  // "NOVK Slim", while the sliders always receive "NOVK" itself.
  combo::SelectString(preSetsList, 0, START_PRESET);
}

void SliderApp::OnCommand(int index, int notificationCode) {
  switch (index) {
    case IDC_CREATE - IDC_CREATE: {
      const bool toCurrentFolder = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      BodyBuildReport report;
      const int result = BuildBodies(toCurrentFolder, report);
      if (result == 0) {
        MessageBox(mainWindow, TEXT_BUILD_SUCCEEDED, TEXT_MESSAGE_CAPTION, MB_OK | MB_ICONINFORMATION);
      } else {
        // The box's own text first; the second line says which file or shapes were at fault.
        const std::string text = std::string(TEXT_BUILD_FAILED) + "\n" + BuildFailureReason(result, report);
        MessageBox(mainWindow, text.c_str(), TEXT_MESSAGE_CAPTION, MB_OK | MB_ICONERROR);
      }
      break;
    }
    case IDC_GENERATE - IDC_CREATE:
      GenerateSliderData(config["GeneratorFile"], config["GenBaseShapeName"]);
      MessageBox(mainWindow, TEXT_GENERATED, TEXT_GENERATED, MB_OK);
      break;
    case IDC_OUTFIT_LIST - IDC_CREATE:
      if (notificationCode == CBN_SELCHANGE) ReloadOutfit(SelectedText(outfitList));
      break;
    case IDC_PRESETS_LIST - IDC_CREATE:
      if (notificationCode == CBN_SELCHANGE) {
        sliders.ApplyPreset(SelectedText(preSetsList));
        preview.Follow(*this);
      }
      break;
    default:
      break;
  }
}

void SliderApp::ReloadOutfit(const std::string& outfitName) {
  combo::ResetContent(outfitList);
  combo::ResetContent(preSetsList);
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  SendMessage(mainWindow, WM_SETREDRAW, 0, 0);
  sliders.Clear();
  outfitNames.clear();
  LoadPresets(outfitName);
  FillPresetList();
  LoadSliderSets(outfitName);
  SendMessage(mainWindow, WM_SETREDRAW, 1, 0);
  InvalidateRect(mainWindow, nullptr, 1);
  preview.Load(*this);
  SetCursor(previous);
}

// The main window's nineteen controls, the status line and the three small previews.
#include <string>

#include "tintara/app/texture_app.h"
#include "tintara/image/image_store.h"

using namespace platform;

namespace {

// Creates the main window's controls from a table and puts text and pictures into them.
// CreateControls walks the table in order, stores each handle in the TextureApp member its row
// points to, and picks any extra set-up by comparing that member pointer. The status and preview
// methods write to those stored handles, so CreateControls has to come first. Preview bitmaps come
// from the store, with a blank one shown when it returns none.
struct ControlLayout {
  const char* className;
  const char* text;
  DWORD style;
  DWORD exStyle;
  // Pixels within the parent's client area. For the combo boxes the height includes the opened
  // list, hence 500.
  int x, y, width, height;
  int id;
  // A pointer to member lets a constant table say where a handle belongs before any TextureApp
  // exists.
  HWND TextureApp::*field;
};

// TVS_SHOWSELALWAYS keeps the selected file visible when the focus moves to another control, such
// as the Preview button.
constexpr DWORD TREE_STYLES = TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT;
// Without SS_NOTIFY a static control sends no STN_DBLCLK, and OnCommand could not open the preview
// window.
constexpr DWORD PREVIEW_STYLES = SS_BITMAP | SS_REALSIZECONTROL | SS_NOTIFY | SS_SUNKEN;

// In creation order; labels have no id and no field.
const ControlLayout CONTROLS[] = {
    {"STATIC", "Set:", SS_LEFT, 0, 10, 13, 40, 30, 0, nullptr},
    {"ComboBox", "SetsList", CBS_DROPDOWNLIST, 0, 50, 10, 180, 500, IDC_SETS_LIST, &TextureApp::setsList},
    {"STATIC", "Type:", SS_LEFT, 0, 10, 43, 40, 30, 0, nullptr},
    {"ComboBox", "ChannelList", CBS_DROPDOWNLIST | WS_DISABLED, 0, 50, 40, 180, 500, IDC_CHANNEL_LIST,
     &TextureApp::channelList},
    {"SysListView32", "", LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_DISABLED, WS_EX_CLIENTEDGE, 10, 70,
     220, 240, IDC_SUBSET_LIST, &TextureApp::subSetList},
    {"BUTTON", "Use Currently installed textures", BS_AUTOCHECKBOX, 0, 15, 555, 220, 30, IDC_USE_INSTALLED,
     &TextureApp::useInstalledCheck},
    {"STATIC", "4. Choose Source Texture", SS_LEFT, 0, 10, 315, 220, 30, 0, nullptr},
    {"SysTreeView32", "", TREE_STYLES | WS_DISABLED, WS_EX_CLIENTEDGE, 10, 330, 220, 230, IDC_SOURCE_TREE,
     &TextureApp::sourceTree},
    {"STATIC", "5. Choose Texture Mod to Apply", SS_LEFT, 0, 250, 10, 200, 30, 0, nullptr},
    {"SysTreeView32", "", TREE_STYLES, WS_EX_CLIENTEDGE, 250, 30, 300, 550, IDC_LIBRARY_TREE,
     &TextureApp::libraryTree},
    {"STATIC", "Source Preview", SS_LEFT, 0, 570, 10, 200, 30, 0, nullptr},
    {"STATIC", "Source Preview", SS_BITMAP | SS_NOTIFY | SS_SUNKEN, 0, 570, 25, 128, 128, IDC_SOURCE_PREVIEW,
     &TextureApp::sourcePreview},
    {"STATIC", "Modification Preview", SS_LEFT, 0, 570, 160, 200, 30, 0, nullptr},
    {"STATIC", "bm", PREVIEW_STYLES, 0, 570, 175, 128, 128, IDC_MODIFICATION_PREVIEW,
     &TextureApp::modificationPreview},
    {"STATIC", "Destination Preview", SS_LEFT, 0, 570, 310, 200, 30, 0, nullptr},
    {"STATIC", "bm", PREVIEW_STYLES, 0, 570, 325, 128, 128, IDC_DESTINATION_PREVIEW,
     &TextureApp::destinationPreview},
    {"BUTTON", "Preview", BS_PUSHBUTTON, 0, 570, 460, 128, 25, IDC_PREVIEW, &TextureApp::previewButton},
    {"BUTTON", "Blend Images", BS_PUSHBUTTON, 0, 570, 510, 128, 50, IDC_BLEND, &TextureApp::blendButton},
    {"STATIC", "  Ready", SS_SUNKEN, 0, 0, 595, 714, 17, 0, &TextureApp::statusLine},
};

}  // namespace

void TextureApp::CreateControls() {
  for (const ControlLayout& c : CONTROLS) {
    // For a child window the menu parameter carries the control id; going through intptr_t widens
    // the int to pointer size before the cast.
    HWND control = CreateWindowEx(c.exStyle, c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x, c.y,
                                  c.width, c.height, mainWindow, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(c.id)),
                                  instance, nullptr);
    SetFont(control, font);
    // Stored before the set-up below, because ResetChannelList works on the channelList member and
    // not on the local `control`.
    if (c.field) this->*c.field = control;

    if (c.field == &TextureApp::setsList) {
      combo::ResetContent(control);
      combo::AddString(control, "[1. Select Texture Set]");
      combo::SetCurSel(control, 0);
      currentSet.clear();
    } else if (c.field == &TextureApp::channelList) {
      ResetChannelList();
    } else if (c.field == &TextureApp::subSetList) {
      // The check box style supplies the state images, 1 for unticked and 2 for ticked, that
      // FillSubSetList sets and CollectCheckedSubSets reads.
      listview::SetExtendedStyle(control, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
      listview::InsertColumn(control, 0, "3. Choose What to Change", 216);
      listview::DeleteAllItems(control);
    } else if (c.field == &TextureApp::useInstalledCheck) {
      // Looked up with find, so that a missing key leaves the box unticked without adding an empty
      // entry to config.
      auto it = config.find("DefUseInstalledSource");
      if (it != config.end() && it->second == "1") button::SetCheck(control, BST_CHECKED);
    } else if (c.field == &TextureApp::sourceTree || c.field == &TextureApp::libraryTree) {
      treeview::DeleteAllItems(control);
    }
  }
}

void TextureApp::SetStatus(const std::string& text) {
  // With the suffix "(2 of 5)", the text "Ready" appears as "  Ready (2 of 5)".
  SetWindowText(statusLine, ("  " + text + " " + progressSuffix).c_str());
}

namespace {
void SetPreviews(const TextureApp& app, int mask, HBITMAP bitmap) {
  // The mask bits are tested independently, so one bitmap can go to several previews in a single
  // call.
  if (mask & PREVIEW_SOURCE) statics::SetImage(app.sourcePreview, bitmap);
  if (mask & PREVIEW_MODIFICATION) statics::SetImage(app.modificationPreview, bitmap);
  if (mask & PREVIEW_DESTINATION) statics::SetImage(app.destinationPreview, bitmap);
}
}  // namespace

void TextureApp::ShowBlankPreviews(int mask) {
  if (!store) return;
  // The device context is needed only while the store supplies the bitmap; each GetDC must be
  // paired with a ReleaseDC.
  HDC dc = GetDC(mainWindow);
  HBITMAP blank = store->GetBlankPreview(dc);
  ReleaseDC(mainWindow, dc);
  SetPreviews(*this, mask, blank);
}

void TextureApp::ShowPreview(int mask, const std::string& imageName) {
  if (!store) return;
  HDC dc = GetDC(mainWindow);
  HBITMAP preview = store->GetPreview(imageName, dc, true, 126, 126);
  ReleaseDC(mainWindow, dc);
  if (preview) {
    SetPreviews(*this, mask, preview);
  } else {
    // Otherwise the picture of an earlier image would stay and pass for this one.
    ShowBlankPreviews(mask);
  }
}

bool TextureApp::UseInstalledChecked() const { return button::GetCheck(useInstalledCheck) == BST_CHECKED; }

void TextureApp::ResetChannelList() {
  combo::ResetContent(channelList);
  combo::AddString(channelList, "[2. Select Texture Type]");
  combo::SetCurSel(channelList, 0);
  // Selecting an entry from code sends no CBN_SELCHANGE, so OnCommand will not update this; it has
  // to be cleared here.
  currentChannel.clear();
}

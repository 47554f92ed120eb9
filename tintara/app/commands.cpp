// What the main window's controls do when the user works them.
#include <string>

#include "tintara/app/texture_app.h"

namespace {

// Turns notifications from the main window's controls into changes of selection, lists and
// previews. Choosing a set empties what depends on it, and choosing a type refills the sub-set
// list and both trees. A new selection only raises reloadSource or reloadModification; loading
// waits for the Preview or Blend button or a double-click in a tree, and the flags are lowered
// afterwards.
bool DefaultsToInstalled(const std::map<std::string, std::string>& config) {
  auto it = config.find("DefUseInstalledSource");
  return it != config.end() && it->second == "1";
}

// The chosen item of a combo box, at most 255 characters as a 256-character buffer holds.
std::string ChosenText(platform::HWND combo) {
  char text[256];
  platform::GetWindowText(combo, text, sizeof text);
  return text;
}

}  // namespace

void TextureApp::OnCommand(int notificationCode, int commandId) {
  switch (commandId) {
    case IDC_SETS_LIST:
      if (notificationCode != platform::CBN_SELCHANGE) return;
      currentSet = ChosenText(setsList);
      // When the catalog has sets, this also clears currentChannel through ResetChannelList, so
      // the type chosen for the earlier set does not linger.
      FillChannelList(currentSet);
      platform::EnableWindow(channelList, true);
      ClearSubSetList();
      platform::EnableWindow(subSetList, false);
      ClearSourceTree();
      platform::EnableWindow(sourceTree, false);
      // Choosing a set puts the default tick back but never removes one, so a tick made by hand
      // survives when the default is off.
      if (DefaultsToInstalled(config)) platform::button::SetCheck(useInstalledCheck, platform::BST_CHECKED);
      ClearLibraryTree();
      if (store) ShowBlankPreviews(PREVIEW_SOURCE | PREVIEW_MODIFICATION | PREVIEW_DESTINATION);
      reloadModification = reloadSource = true;
      return;
    case IDC_CHANNEL_LIST:
      if (notificationCode != platform::CBN_SELCHANGE) return;
      currentChannel = ChosenText(channelList);
      FillSubSetList(currentSet, currentChannel);
      platform::EnableWindow(subSetList, true);
      // With installed textures as source, LoadSourceImage takes its path from the ticked sub-sets
      // and not from this tree, so the tree stays disabled.
      if (!UseInstalledChecked()) platform::EnableWindow(sourceTree, true);
      ClearSourceTree();
      FillSourceTree(currentSet, currentChannel);
      ClearLibraryTree();
      FillLibraryTree(currentSet, currentChannel);
      if (store) ShowBlankPreviews(PREVIEW_SOURCE | PREVIEW_MODIFICATION | PREVIEW_DESTINATION);
      reloadModification = reloadSource = true;
      return;
    case IDC_USE_INSTALLED:
      if (notificationCode != platform::BN_CLICKED) return;
      platform::EnableWindow(sourceTree, !UseInstalledChecked());
      reloadSource = true;
      return;
    case IDC_BLEND:
      if (notificationCode == platform::BN_CLICKED) OnBlendImages();
      return;
    case IDC_PREVIEW:
      // Previews the first ticked sub-set, whichever row that is.
      GenerateComposite(0);
      reloadSource = reloadModification = false;
      return;
    case IDC_SOURCE_PREVIEW:
      if (notificationCode == platform::STN_DBLCLK) OpenPreviewWindow("Source");
      return;
    case IDC_MODIFICATION_PREVIEW:
      if (notificationCode == platform::STN_DBLCLK) OpenPreviewWindow("Mod");
      return;
    case IDC_DESTINATION_PREVIEW:
      if (notificationCode == platform::STN_DBLCLK) OpenPreviewWindow("Final");
      return;
    default:
      return;
  }
}

void TextureApp::OnNotify(const platform::NMHDR* header) {
  switch (header->idFrom) {
    case IDC_SUBSET_LIST:
      if (header->code == platform::LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const platform::NMLISTVIEW*>(header);
        // A check box is a state image whose index starts at bit 12: unticked is 1 (0x1000),
        // ticked is 2 (0x2000). Testing 0x3000 therefore picks out tick changes from mere
        // selection or focus changes. A tick matters to the source because it can change which
        // installed texture comes first.
        if ((change->uChanged & platform::LVIF_STATE) && (change->uNewState & 0x3000) &&
            UseInstalledChecked()) {
          reloadSource = true;
        }
      }
      return;
    case IDC_SOURCE_TREE:
      if (header->code == platform::TVN_SELCHANGED) {
        reloadSource = true;
      } else if (header->code == platform::NM_DBLCLK) {
        // The first click of a double-click on a new item has already raised the flag through
        // TVN_SELCHANGED, so the load still sees it raised; it is lowered only afterwards.
        LoadSourceImage(0);
        reloadSource = false;
      }
      return;
    case IDC_LIBRARY_TREE:
      if (header->code == platform::TVN_SELCHANGED) {
        reloadModification = true;
      } else if (header->code == platform::NM_DBLCLK) {
        LoadModificationImage();
        reloadModification = false;
      }
      return;
    default:
      return;
  }
}

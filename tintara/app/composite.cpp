// Loading the two inputs and composing "Final", with progress on the status line.
#include <string>
#include <vector>

#include "tintara/app/texture_app.h"
#include "tintara/image/image_store.h"

namespace {

// Shows the wait cursor for as long as it lives.
class WaitCursor {
 public:
  // SetCursor returns the cursor it replaces. Nested guards unwind in reverse: the one in
  // LoadSourceImage puts back the wait cursor that GenerateComposite had set, and the outer one
  // restores the original.
  WaitCursor() : previous(platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_WAIT))) {}
  ~WaitCursor() { platform::SetCursor(previous); }
  // A copy would restore the cursor a second time, at the wrong moment.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  platform::HCURSOR previous;
};

}  // namespace

void TextureApp::LoadSourceImage(unsigned index) {
  WaitCursor wait;
  std::string path;
  if (UseInstalledChecked()) {
    std::vector<std::string> checked;
    // The index counts ticked rows, not list rows: with rows 0 and 3 ticked, index 1 means row 3,
    // and index 2 is out of range.
    if (index >= static_cast<unsigned>(CollectCheckedSubSets(checked))) {
      ShowBlankPreviews(PREVIEW_SOURCE);
      return;
    }
    path = config["SkyrimDataPath"] + store->catalog.GetTexturePath(currentSet, currentChannel, checked[index]);
  } else {
    path = "Source\\";
    GetSelectedTreePath(sourceTree, path);
  }
  SetStatus("Loading Source Image...");
  if (store->Load("Source", path, reloadSource) != 0) ShowPreview(PREVIEW_SOURCE, "Source");
  SetStatus("Ready");
}

void TextureApp::LoadModificationImage() {
  WaitCursor wait;
  std::string path = "Library\\";
  GetSelectedTreePath(libraryTree, path);
  SetStatus("Loading Modification Image...");
  if (store->Load("Mod", path, reloadModification) != 0) ShowPreview(PREVIEW_MODIFICATION, "Mod");
  SetStatus("Ready");
}

bool TextureApp::GenerateComposite(unsigned index) {
  WaitCursor wait;
  // Inputs are loaded before the ticked rows are checked, so their previews can change even when
  // no composite follows.
  LoadSourceImage(index);
  LoadModificationImage();
  std::vector<std::string> checked;
  if (index >= static_cast<unsigned>(CollectCheckedSubSets(checked))) {
    ShowBlankPreviews(PREVIEW_DESTINATION);
    SetStatus("No Sub Set selected, composite not generated.");
    return false;
  }
  SetStatus("Generating Blended Destination Image...");
  // The size comes from the destination sub-set, not from either input.
  int size = store->catalog.GetTextureSize(currentSet, currentChannel, checked[index]);
  bool made = store->Blend("Source", "Mod", "Final", size);
  if (made) ShowPreview(PREVIEW_DESTINATION, "Final");
  SetStatus("Ready");
  return made;
}

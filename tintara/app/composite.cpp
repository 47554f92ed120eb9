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

// The status after loading: why the image did not load, where that is known.
std::string LoadStatus(bool loaded, const char* what, const std::string& failure) {
  if (loaded || failure.empty()) return "Ready";
  return std::string("Cannot load ") + what + ": " + failure;
}

}  // namespace

void TextureApp::LoadSourceImage(unsigned index) {
  WaitCursor wait;
  std::string path;
  if (UseInstalledChecked()) {
    std::vector<std::string> checked;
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
  const bool loaded = store->Load("Source", path, reloadSource) != 0;
  if (loaded) ShowPreview(PREVIEW_SOURCE, "Source");
  SetStatus(LoadStatus(loaded, "Source Image", store->loadFailure));
}

void TextureApp::LoadModificationImage() {
  WaitCursor wait;
  std::string path = "Library\\";
  GetSelectedTreePath(libraryTree, path);
  SetStatus("Loading Modification Image...");
  const bool loaded = store->Load("Mod", path, reloadModification) != 0;
  if (loaded) ShowPreview(PREVIEW_MODIFICATION, "Mod");
  SetStatus(LoadStatus(loaded, "Modification Image", store->loadFailure));
}

bool TextureApp::GenerateComposite(unsigned index) {
  WaitCursor wait;
  LoadSourceImage(index);
  const std::string sourceFailure = store->loadFailure;
  LoadModificationImage();
  const std::string modificationFailure = store->loadFailure;
  std::vector<std::string> checked;
  if (index >= static_cast<unsigned>(CollectCheckedSubSets(checked))) {
    ShowBlankPreviews(PREVIEW_DESTINATION);
    SetStatus("No Sub Set selected, composite not generated.");
    return false;
  }
  SetStatus("Generating Blended Destination Image...");
  int size = store->catalog.GetTextureSize(currentSet, currentChannel, checked[index]);
  if (size > MAX_BLEND_EDGE) {
    SetStatus("Texture size " + std::to_string(size) + " is larger than " + std::to_string(MAX_BLEND_EDGE) +
              ", the largest tintara makes: composite not generated.");
    return false;
  }
  bool made = store->Blend("Source", "Mod", "Final", size);
  if (made) ShowPreview(PREVIEW_DESTINATION, "Final");
  // Without a composite, the input that did not load is named.
  if (!made && !sourceFailure.empty()) SetStatus(LoadStatus(false, "Source Image", sourceFailure));
  else if (!made && !modificationFailure.empty()) SetStatus(LoadStatus(false, "Modification Image", modificationFailure));
  else SetStatus("Ready");
  return made;
}

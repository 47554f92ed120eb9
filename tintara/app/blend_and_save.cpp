// "Blend Images": the composite saved as the texture of every ticked sub-set.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tintara/app/texture_app.h"
#include "tintara/image/image_store.h"

namespace {

// Exports the composite held as "Final" to the texture file of each ticked sub-set. One ticked row
// is saved without a question; several need a Yes first. After that, an installed source means a
// fresh composite per destination, while a library source means one composite exported to all of
// them. The two reload flags are handed to the image loaders and lowered after each composite, and
// a run of several stops at its first failed save.
constexpr const char* LIBRARY_SOURCE_QUESTION =
    "You have chosen a library source file and multiple destination files. This will overwrite ALL selected "
    "destination files with the SAME generated output file.\r\n\r\nAre you sure?";
constexpr const char* INSTALLED_SOURCE_QUESTION =
    "You have selected multiple destination files. This will modify all selected destination files with "
    "chosen library modification file.\r\n\r\nAre you sure?";

// Formatted texts live in 256-character buffers; longer ones are cut.
std::string Progress(const char* format, int current, int total) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, current, total);
  return buffer;
}

}  // namespace

void TextureApp::OnBlendImages() {
  // The high bit, masked by 0x8000, is set while the key is down: a click with Ctrl held raises
  // both reload flags even if no selection changed.
  if (platform::GetKeyState(platform::VK_CONTROL) & 0x8000) {
    reloadSource = true;
    reloadModification = true;
  }
  std::vector<std::string> destinations;
  int n = CollectCheckedSubSets(destinations);
  if (n == 0) return;

  // A composite that could not be made leaves an older "Final" behind (another sub-set's, or another
  // type's): saving that would overwrite the destination with the wrong texture, so it is a failed save.
  bool composed = false;
  // Captures by reference, so it sees the latest value of `composed`; the && keeps Export from
  // running at all when that is false.
  auto exportFinal = [&](int i) {
    return composed &&
           store->Export("Final", config["SkyrimOutPath"], currentSet, currentChannel, destinations[i]);
  };
  auto failed = [&] { platform::MessageBox(mainWindow, "Failed to save file", "Error", platform::MB_OK | platform::MB_ICONERROR); };

  if (n == 1) {
    composed = GenerateComposite(0);
    reloadSource = reloadModification = false;
    SetStatus("Saving Blended Texture...");
    if (exportFinal(0)) {
      platform::MessageBox(mainWindow, "File saved successfully!", "Success",
                           platform::MB_OK | platform::MB_ICONINFORMATION);
    } else {
      failed();
    }
    SetStatus("Ready");
    return;
  }

  bool installed = UseInstalledChecked();
  if (platform::MessageBox(mainWindow, installed ? INSTALLED_SOURCE_QUESTION : LIBRARY_SOURCE_QUESTION,
                           "Overwrite Multiple Files?",
                           platform::MB_YESNO | (installed ? platform::MB_ICONINFORMATION : platform::MB_ICONEXCLAMATION)) !=
      platform::IDYES) {
    return;
  }

  bool runFailed = false;
  if (!installed) {
    // Index 0 is the first ticked sub-set, so its texture size is the one used for all the
    // destinations.
    composed = GenerateComposite(0);
    reloadSource = reloadModification = false;
    for (int i = 0; i < n && !runFailed; ++i) {
      SetStatus(Progress("Saving Blended Texture (%d of %d)...", i + 1, n));
      if (!exportFinal(i)) {
        failed();
        runFailed = true;
      }
    }
  } else {
    for (int i = 0; i < n && !runFailed; ++i) {
      // SetStatus appends this, so the loading messages inside GenerateComposite also show, say,
      // "(2 of 5)".
      progressSuffix = Progress("(%d of %d)", i + 1, n);
      // Each destination has its own installed texture as source, so this flag is raised every
      // round, while the modification stays the same and its flag stays down after the first.
      reloadSource = true;
      composed = GenerateComposite(static_cast<unsigned>(i));
      reloadSource = reloadModification = false;
      SetStatus("Saving Blended Texture...");
      if (!exportFinal(i)) {
        failed();
        SetStatus("Failed while saving blended texture ");
        runFailed = true;
      }
    }
  }
  // Done after a failure too, or the counter would stick to later status texts.
  progressSuffix.clear();
  if (!runFailed) {
    platform::MessageBox(mainWindow, "Files saved successfully!", "Success",
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    SetStatus("Ready");
  }
}

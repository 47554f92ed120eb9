// Automatic mode: the three fixed library blends over every installed head texture.
#include <string>
#include <vector>

#include "tintara/app/texture_app.h"
#include "tintara/image/image_store.h"

namespace {

// One row per channel: the fixed blend image and a text for each step that can fail. sourceCaption
// is a box title, because a failed source load shows the file's path as the message instead.
struct Pass {
  const char* channel;
  const char* modification;
  const char* modFailure;
  const char* sourceCaption;
  const char* compositeFailure;
  const char* saveFailure;
};

constexpr Pass PASSES[] = {
    {"Color", "Library\\Head\\Color\\NOVKv3_HeadNeckBlendColor.psd", "Failed to open Color Mod Image",
     "Failed to open Color Source", "Failed to generate color composite", "Failed to save Color output file"},
    {"Normal", "Library\\Head\\Normal\\NOVKv3_HeadNeckBlend.psd", "Failed to open Normal Mod Image",
     "Failed to open Normal map Source", "Failed to generate Normal map composite",
     "Failed to save Normal map output file"},
    {"Specular", "Library\\Head\\Specular\\VelquinHeadSpecBlend.psd", "Failed to open Specular Mod Image",
     "Failed to open Specular Source", "Failed to generate specular map composite",
     "Failed to save specular map output file"},
};

// Nothing is shown yet in this mode, so the boxes have no owner. Why an image did not load, where
// known, follows the message on a line of its own.
int Report(const std::string& text, const char* caption, int code, const std::string& reason = "") {
  const std::string shown = reason.empty() ? text : text + "\n" + reason;
  platform::MessageBox(nullptr, shown.c_str(), caption, platform::MB_OK);
  return code;
}

}  // namespace

int TextureApp::RunNeckSeamFix() {
  currentSet = "Head";
  TextureSetCatalog& catalog = store->catalog;
  for (int pass = 0; pass < 3; ++pass) {
    const Pass& p = PASSES[pass];
    int base = pass * 4;
    currentChannel = p.channel;
    if (store->Load("Mod", p.modification, true) == 0) {
      return Report(p.modFailure, "Error", base + 1, store->loadFailure);
    }

    std::vector<std::string> subSets;
    catalog.GetSubSetNames(currentSet, currentChannel, subSets);
    for (const std::string& subSet : subSets) {
      std::string sourcePath = config["SkyrimDataPath"] + catalog.GetTexturePath(currentSet, currentChannel, subSet);
      if (store->Load("Source", sourcePath, true) == 0) {
        return Report(sourcePath, p.sourceCaption, base + 2, store->loadFailure);
      }
      int size = catalog.GetTextureSize(currentSet, currentChannel, subSet);
      if (!store->Blend("Source", "Mod", "Final", size)) return Report(p.compositeFailure, "Error", base + 3);
      if (!store->Export("Final", config["SkyrimOutPath"], currentSet, currentChannel, subSet)) {
        return Report(p.saveFailure, "Error", base + 4);
      }
    }
  }
  platform::MessageBox(nullptr, "Automatic Neck Seam fix Successful!", "Velquin's Tintara",
                       platform::MB_OK | platform::MB_ICONINFORMATION);
  return 0;
}

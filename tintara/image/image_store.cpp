#include "tintara/image/image_store.h"

#include <IL/il.h>
#include <strings.h>

#include "platform/paths.h"
#include "platform/window/window.h"
#include "tintara/image/alpha_matte.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/isolated_decode.h"

namespace {

bool IsPhotoshopFile(const std::string& path) {
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".psd") == 0;
}

}  // namespace

void InitImageLibrary() {
  static bool started = false;
  if (started) return;
  ilInit();
  started = true;
}

ImageStore::~ImageStore() {
  for (const auto& [name, bitmap] : previews) platform::DeleteObject(bitmap);
  previews.clear();
  for (platform::HBITMAP bitmap : replacedPreviews) platform::DeleteObject(bitmap);
  replacedPreviews.clear();
  for (const auto& [name, id] : images) DeleteImage(id);
  images.clear();
  catalog.Clear();
}

void ImageStore::SetOptions(const std::map<std::string, std::string>& config) {
  if (auto matte = config.find("AlphaMatteColor"); matte != config.end()) matteColor = matte->second == "black" ? 1 : 0;
  if (auto strip = config.find("NoStripPremultAlpha"); strip != config.end()) stripPremultAlpha = strip->second != "1";
  if (auto mipmaps = config.find("MipMaps"); mipmaps != config.end()) {
    writeMipmaps = strcasecmp(mipmaps->second.c_str(), "false") != 0 && mipmaps->second != "0";
  }
}

std::uint32_t ImageStore::Load(const std::string& name, const std::string& path, bool reload) {
  loadFailure.clear();
  auto known = images.find(name);
  // A reload decodes into the memory of the image it replaces, when the size is the same.
  MappedPixels pixels;
  if (known != images.end()) {
    if (!reload) return known->second;
    if (ilIsImage(known->second)) {
      ilBindImage(known->second);
      pixels = ReclaimBoundPixels();
    }
    DeleteImage(known->second);
  }
  const std::uint32_t id = CreateBoundImage();
  // A failed load leaves the name on the new, empty image: it has no preview and is no blend input.
  images[name] = id;

  // With no image to hold them, decoded pixels would have nowhere to go.
  if (id == 0) return 0;
  // The image keeps the memory the decoder wrote the pixels into: one copy of them, never copied.
  const bool decoded = DecodeIsolated(platform::ToPosixPath(path), pixels, loadFailure);
  ilBindImage(id);
  if (!decoded || !AdoptBoundPixels(pixels)) {
    EmptyBoundImage();
    return 0;
  }
  if (stripPremultAlpha && IsPhotoshopFile(path)) {
    StripWhiteMatte(ilGetData(), static_cast<std::size_t>(ilGetInteger(IL_IMAGE_WIDTH)) * ilGetInteger(IL_IMAGE_HEIGHT));
  }
  HoldBoundImageAsRgbIfOpaque();
  return id;
}

#pragma once
// The one owner of tintara's images: named image-library images, their preview bitmaps, the
// image options of the configuration and the texture set catalogue.
#include <cstdint>
#include <map>
#include <vector>
#include <string>

#include "platform/window/win_types.h"
#include "tintara/sets/texture_set_catalog.h"

// The largest texture size a set definition may ask a composite for. Textures for the game go up
// to 8192 pixels a side; a larger size would make images of gigabytes from a line of a small file.
constexpr int MAX_BLEND_EDGE = 8192;

class ImageStore {
 public:
  ImageStore() = default;
  ~ImageStore();
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;

  // 1: black under transparent pixels of a preview; 0: white.
  std::int16_t matteColor = 0;
  // Removes the white matte that partially transparent pixels of Photoshop files carry.
  bool stripPremultAlpha = true;
  // DDS files are written with their full mip chain.
  bool writeMipmaps = true;
  TextureSetCatalog catalog;
  // Image-library image ids by name; 0 where creating the image failed.
  std::map<std::string, std::uint32_t> images;
  // Preview bitmaps by image name, and the placeholder "Blank".
  std::map<std::string, platform::HBITMAP> previews;
  // Bitmaps a newer preview of the same name replaced; a control may still show them, so they go
  // with the store.
  std::vector<platform::HBITMAP> replacedPreviews;

  // "AlphaMatteColor", "NoStripPremultAlpha" and "MipMaps" from the configuration; absent keys
  // leave the option.
  void SetOptions(const std::map<std::string, std::string>& config);

  // Decodes the file into the image named `name`; the id, or 0 when the file did not load. Without
  // `reload` an already known name returns its id and reads nothing.
  std::uint32_t Load(const std::string& name, const std::string& path, bool reload);
  // Why the last Load failed to read its file (a format not read, a damaged file); empty after one
  // that succeeded or read nothing.
  std::string loadFailure;

  // A bitmap of the image scaled to width x height (the stored image keeps its size); null when no
  // such image exists. Without `regenerate` an existing preview is returned as it is.
  platform::HBITMAP GetPreview(const std::string& name, platform::HDC dc, bool regenerate, int width, int height);
  // The library's default image at 126 x 126, made once.
  platform::HBITMAP GetBlankPreview(platform::HDC dc);

  // Brings both inputs to `size` (0: no target size) and to each other's width, then lays the
  // overlay over the base into a new 8-bit RGBA image under resultName. False when an input is
  // missing or the size is negative or above MAX_BLEND_EDGE.
  bool Blend(const std::string& baseName, const std::string& overlayName, const std::string& resultName, int size);

  // Saves the image as the texture of (set, channel, sub-set) below outputRoot, in the channel's
  // pixel format; an existing file is replaced. False when nothing was written.
  bool Export(const std::string& imageName, const std::string& outputRoot, const std::string& setName,
              const std::string& channelName, const std::string& subSetName);
};

// Starts the image library; call once before the first store operation.
void InitImageLibrary();

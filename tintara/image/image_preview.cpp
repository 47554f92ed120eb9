// Preview bitmaps: scaled copies of the stored images, laid over the matte colour.
#include <IL/il.h>

#include "platform/window/window.h"
#include "tintara/image/alpha_matte.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"
#include "tintara/image/resample.h"

namespace {

constexpr int BLANK_PREVIEW_EDGE = 126;

platform::HBITMAP MakeBitmap(platform::HDC dc, const PixelBuffer& opaque) {
  return platform::CreateBitmapFromRgba(dc, opaque.width, opaque.height, opaque.data.data());
}

}  // namespace

platform::HBITMAP ImageStore::GetPreview(const std::string& name, platform::HDC dc, bool regenerate, int width,
                                         int height) {
  if (!regenerate) {
    if (auto known = previews.find(name); known != previews.end()) return known->second;
  }
  auto image = images.find(name);
  if (image == images.end() || width <= 0 || height <= 0) return nullptr;
  PixelBuffer scaled;
  {
    // Scaled with its alpha as it always was: the filter weighs colour by alpha.
    FullAlphaWhileInScope full(image->second);
    PixelView pixels;
    if (!ViewImagePixels(image->second, pixels) || pixels.PixelCount() == 0) return nullptr;
    scaled = Scale(pixels, width, height, ScaleFilter::BSpline);
  }
  platform::HBITMAP bitmap = MakeBitmap(dc, OverMatte(scaled, matteColor != 0 ? 0 : 255));
  if (auto replaced = previews.find(name); replaced != previews.end()) replacedPreviews.push_back(replaced->second);
  previews[name] = bitmap;
  return bitmap;
}

platform::HBITMAP ImageStore::GetBlankPreview(platform::HDC dc) {
  if (auto known = previews.find("Blank"); known != previews.end()) return known->second;
  const std::uint32_t id = CreateBoundImage();
  ilDefaultImage();
  const PixelBuffer placeholder = ReadBoundPixels();
  DeleteImage(id);
  const PixelBuffer scaled = Scale(View(placeholder), BLANK_PREVIEW_EDGE, BLANK_PREVIEW_EDGE, ScaleFilter::Bilinear);
  platform::HBITMAP bitmap = MakeBitmap(dc, OverMatte(scaled, matteColor != 0 ? 0 : 255));
  previews["Blank"] = bitmap;
  return bitmap;
}

// The composite: both inputs brought to one size, the overlay laid over the base.
#include <IL/il.h>

#include "tintara/image/composite_over.h"
#include "tintara/image/decoded_stream.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"
#include "tintara/image/resample.h"

namespace {

// The stored image itself is scaled: later composites start from the new size.
void ScaleStored(std::uint32_t id, PixelBuffer& pixels, int width, int height) {
  pixels = Scale(pixels, width, height, ScaleFilter::BSpline);
  ilBindImage(id);
  WriteBoundPixels(pixels);
}

// Reads a stored input and brings it to the target size; only the width is compared with it.
bool ReadInput(std::uint32_t id, int size, PixelBuffer& pixels) {
  if (!ReadImagePixels(id, pixels) || pixels.PixelCount() == 0) return false;
  if (size != 0 && pixels.width != size) ScaleStored(id, pixels, size, size);
  return true;
}

}  // namespace

bool ImageStore::Blend(const std::string& baseName, const std::string& overlayName, const std::string& resultName,
                       int size) {
  // A size no texture can have (negative, or beyond what a file may hold) makes no composite.
  if (size < 0 || size > static_cast<int>(MAX_DECODED_EDGE)) return false;

  auto overlayEntry = images.find(overlayName);
  if (overlayEntry == images.end()) return false;
  const std::uint32_t overlayId = overlayEntry->second;
  PixelBuffer overlay;
  if (!ReadInput(overlayId, size, overlay)) return false;

  auto baseEntry = images.find(baseName);
  if (baseEntry == images.end()) return false;
  const std::uint32_t baseId = baseEntry->second;
  PixelBuffer base;
  if (!ReadInput(baseId, size, base)) return false;

  if (auto old = images.find(resultName); old != images.end()) DeleteImage(old->second);

  // The narrower input wins; equal widths keep the base's height.
  int width = base.width;
  int height = base.height;
  if (base.width < overlay.width) {
    ScaleStored(overlayId, overlay, base.width, base.height);
  } else if (base.width > overlay.width) {
    ScaleStored(baseId, base, overlay.width, overlay.height);
    width = overlay.width;
    height = overlay.height;
  }

  const std::uint32_t resultId = CreateBoundImage();
  images[resultName] = resultId;
  if (resultId != 0) WriteBoundPixels(CompositeOver(base, overlay, width, height));
  return true;
}

// The composite: both inputs brought to one size, the overlay laid over the base.
#include <IL/il.h>

#include "tintara/image/composite_over.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"
#include "tintara/image/opaque_rgb.h"
#include "tintara/image/resample.h"

namespace {

// The stored image itself is scaled: later composites start from the new size.
void ScaleStored(std::uint32_t id, int width, int height) {
  PixelBuffer scaled;
  {
    // Scaled with its alpha as it always was: the filter weighs colour by alpha.
    FullAlphaWhileInScope full(id);
    PixelView pixels;
    ViewImagePixels(id, pixels);
    scaled = Scale(pixels, width, height, ScaleFilter::BSpline);
  }
  ilBindImage(id);
  WriteBoundPixels(scaled);
  HoldBoundImageAsRgbIfOpaque();
}

// Brings a stored input to the target size; only the width is compared with it. False for an
// image that does not exist or holds no pixels.
bool PrepareInput(std::uint32_t id, int size) {
  PixelView pixels;
  if (!ViewImagePixels(id, pixels) || pixels.PixelCount() == 0) return false;
  if (size != 0 && pixels.width != size) ScaleStored(id, size, size);
  return true;
}

}  // namespace

bool ImageStore::Blend(const std::string& baseName, const std::string& overlayName, const std::string& resultName,
                       int size) {
  // A size no texture can have (negative, or beyond what tintara makes) makes no composite.
  if (size < 0 || size > MAX_BLEND_EDGE) return false;

  auto overlayEntry = images.find(overlayName);
  if (overlayEntry == images.end()) return false;
  const std::uint32_t overlayId = overlayEntry->second;
  if (!PrepareInput(overlayId, size)) return false;

  auto baseEntry = images.find(baseName);
  if (baseEntry == images.end()) return false;
  const std::uint32_t baseId = baseEntry->second;
  if (!PrepareInput(baseId, size)) return false;

  // The narrower input wins; equal widths keep the base's height.
  PixelView overlay, base;
  ViewImagePixels(overlayId, overlay);
  ViewImagePixels(baseId, base);
  if (base.width < overlay.width) {
    ScaleStored(overlayId, base.width, base.height);
  } else if (base.width > overlay.width) {
    ScaleStored(baseId, overlay.width, overlay.height);
  }
  ViewImagePixels(overlayId, overlay);
  ViewImagePixels(baseId, base);
  const int width = base.width, height = base.height;

  // The composite is written straight into its own image; an older result goes only then, as it
  // may be one of the inputs. Over an opaque base it is opaque, and held as RGB.
  const bool opaque = base.channels == 3 || EveryAlphaIsOpaque(base.data, base.PixelCount());
  const std::uint32_t resultId = CreateBoundImage();
  if (resultId != 0) {
    std::uint8_t* room = opaque ? AllocateBoundOpaquePixels(width, height) : AllocateBoundPixels(width, height, 4);
    if (room) CompositeOver(base, overlay, room, width, height, opaque ? 3 : 4);
  }
  if (auto old = images.find(resultName); old != images.end()) DeleteImage(old->second);
  images[resultName] = resultId;
  return true;
}

// The real textures of ../shared/real/img against their reference decodings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/files.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/image_store.h"

namespace {

using image_fixtures::MaxDifference;
using image_fixtures::StoredPixels;

const std::string realImages = std::string(REAL_DATA_DIR) + "/img/";

#define SKIP_WITHOUT_REAL_IMAGES()                                                   \
  if (!platform::FolderExists(realImages)) GTEST_SKIP() << "no " << realImages

TEST(RealImages, MatchTheirReferenceDecodings) {
  SKIP_WITHOUT_REAL_IMAGES();
  struct Case {
    const char* file;
    const char* reference;
    int tolerance;     // largest difference of any channel
    double psnrFloor;  // 0: not checked
  };
  const Case cases[] = {
      // The block formats leave the rounding of in-between colours open: one level apart.
      {"dxt1-rgb-4bbp-noalpha_MipMaps-1.dds", "dxt1-rgb-4bbp-noalpha_MipMaps-1.png", 1, 0},
      {"dxt5-argb-8bbp-interpolatedalpha_MipMaps-1.dds", "dxt5-argb-8bbp-interpolatedalpha_MipMaps-1.png", 1, 0},
      {"argb-32bpp_MipMaps-1.dds", "argb-32bpp_MipMaps-1.png", 0, 0},
      {"uncompressed_rgb.dds", "uncompressed_rgb.png", 0, 0},
      // The file's merged image is not the reference bit for bit (an independent decode of it
      // differs by up to 45 levels too, at 37 dB): its PSNR is what can be held to.
      {"hopper_merged.psd", "hopper.png", 255, 35},
  };
  ImageStore store;
  for (const Case& c : cases) {
    ASSERT_NE(store.Load("Source", realImages + c.file, true), 0u) << c.file;
    ASSERT_NE(store.Load("Reference", realImages + c.reference, true), 0u) << c.reference;
    const PixelBuffer loaded = StoredPixels(store, "Source");
    const PixelBuffer reference = StoredPixels(store, "Reference");
    ASSERT_EQ(loaded.width, reference.width) << c.file;
    ASSERT_EQ(loaded.height, reference.height) << c.file;
    EXPECT_LE(MaxDifference(loaded, reference), c.tolerance) << c.file;
    if (c.psnrFloor > 0) {
      EXPECT_GT(image_fixtures::Psnr(loaded, reference), c.psnrFloor) << c.file;
    }
  }
}

TEST(RealImages, PhotoshopFilesWithAlphaLoad) {
  SKIP_WITHOUT_REAL_IMAGES();
  ImageStore store;
  ASSERT_NE(store.Load("Mod", realImages + "rgba.psd", true), 0u);
  EXPECT_GT(StoredPixels(store, "Mod").PixelCount(), 0u);
}

// transp.psd's merged image is matted against white: by default the store removes the matte,
// so laying the loaded pixels over white again gives the file's matted colours back.
TEST(RealImages, TranspLosesItsWhiteMatteByDefault) {
  SKIP_WITHOUT_REAL_IMAGES();
  ImageStore stripped;
  ImageStore kept;
  kept.SetOptions({{"NoStripPremultAlpha", "1"}});
  ASSERT_NE(stripped.Load("Mod", realImages + "transp.psd", true), 0u);
  ASSERT_NE(kept.Load("Mod", realImages + "transp.psd", true), 0u);
  const PixelBuffer clean = StoredPixels(stripped, "Mod");
  const PixelBuffer matted = StoredPixels(kept, "Mod");
  ASSERT_EQ(clean.PixelCount(), matted.PixelCount());

  std::size_t partial = 0;
  std::size_t changed = 0;
  int worst = 0;
  for (std::size_t i = 0; i < clean.PixelCount(); ++i) {
    const std::uint8_t* c = clean.data.data() + i * 4;
    const std::uint8_t* m = matted.data.data() + i * 4;
    ASSERT_EQ(c[3], m[3]);
    if (c[3] == 0 || c[3] == 255) {
      EXPECT_EQ(std::memcmp(c, m, 3), 0) << "pixel " << i;
      continue;
    }
    ++partial;
    for (int k = 0; k < 3; ++k) {
      if (c[k] != m[k]) ++changed;
      EXPECT_LE(c[k], m[k]) << "the matte only ever lightens";
      const double rematted = c[k] * c[3] / 255.0 + 255.0 * (1 - c[3] / 255.0);
      // Where the matte clipped a colour at 0 nothing can be given back exactly.
      if (c[k] > 0) worst = std::max(worst, static_cast<int>(std::abs(rematted - m[k]) + 0.5));
    }
  }
  EXPECT_GT(partial, 0u) << "the file has semi-transparent pixels";
  EXPECT_GT(changed, partial) << "most of them lose the white";
  EXPECT_LE(worst, 1);
}

}  // namespace

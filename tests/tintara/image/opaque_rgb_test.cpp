// Opaque images held as RGB: moved in place and back without a pixel changed, and to every reader
// and writer the RGBA image they stand for.
#include "tintara/image/opaque_rgb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/window/model.h"
#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/composite_over.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"

namespace {

using image_fixtures::Pattern;
using image_fixtures::PutImage;
using image_fixtures::RandomBytes;
using image_fixtures::StoredPixels;
using test_support::TempFolder;
using test_support::WorkingFolder;

// The image library writes what it has at hand into a TGA header's origin (bytes 8 to 11), and
// the time of writing into the extension area that ends the file before its 26-byte footer.
void UnstampTga(std::vector<std::uint8_t>& file) {
  constexpr std::size_t EXTENSION_AND_FOOTER = 495 + 26;
  std::fill(file.begin() + 8, file.begin() + 12, 0);
  std::fill(file.end() - EXTENSION_AND_FOOTER, file.end(), 0);
}

// Seeded colours, every alpha 255.
PixelBuffer OpaqueNoise(int width, int height, unsigned seed) {
  PixelBuffer image = MakePixelBuffer(width, height, 4);
  image.data = RandomBytes(image.data.size(), seed);
  for (std::size_t i = 3; i < image.data.size(); i += 4) image.data[i] = 255;
  return image;
}

std::vector<std::uint8_t> ColourBytes(const PixelBuffer& rgba) {
  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < rgba.data.size(); i += 4) rgb.insert(rgb.end(), &rgba.data[i], &rgba.data[i] + 3);
  return rgb;
}

TEST(OpaqueRgb, PackingAndUnpackingInPlaceKeepEveryPixel) {
  // Pixel counts around the groups of four the packing moves at a time, and large enough that
  // whole pages of the unused quarter go back to the system.
  const int sizes[][2] = {{1, 1}, {3, 2}, {5, 7}, {1, 40}, {64, 64}, {1000, 37}, {17, 300}, {600, 900}};
  for (const auto& size : sizes) {
    const PixelBuffer rgba = OpaqueNoise(size[0], size[1], static_cast<unsigned>(size[0] * 31 + size[1]));
    PixelBuffer held = rgba;
    ASSERT_TRUE(PackToRgbIfOpaque(held.data.data(), held.PixelCount())) << size[0] << " x " << size[1];
    const std::vector<std::uint8_t> rgb = ColourBytes(rgba);
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), held.data.begin())) << size[0] << " x " << size[1];
    UnpackToRgba(held.data.data(), held.PixelCount());
    EXPECT_EQ(held.data, rgba.data) << size[0] << " x " << size[1];
  }
}

TEST(OpaqueRgb, OneAlphaBelow255AnywhereLeavesThePixelsAsTheyWere) {
  // Many pieces and ranges of the parallel check and packing, so that they end inside the image.
  const PixelBuffer opaque = OpaqueNoise(300, 701, 5);
  EXPECT_TRUE(EveryAlphaIsOpaque(opaque.data.data(), opaque.PixelCount()));
  for (std::size_t pixel : {std::size_t{0}, std::size_t{6}, std::size_t{8191}, std::size_t{65535}, std::size_t{65536},
                            std::size_t{150001}, opaque.PixelCount() - 5, opaque.PixelCount() - 1}) {
    PixelBuffer image = opaque;
    image.data[pixel * 4 + 3] = 254;
    EXPECT_FALSE(EveryAlphaIsOpaque(image.data.data(), image.PixelCount())) << pixel;
    const std::vector<std::uint8_t> before = image.data;
    EXPECT_FALSE(PackToRgbIfOpaque(image.data.data(), image.PixelCount())) << pixel;
    EXPECT_EQ(image.data, before) << pixel;
  }
}

// The same opaque pixels stored twice: as they are ("Plain") and held as RGB ("Held").
class HeldAsRgb : public ::testing::Test {
 protected:
  void SetUp() override {
    auto set = std::make_unique<TextureSet>();
    set->name = "Body";
    set->AddChannel("Main", "Rgba", "rgba", "dds", 64, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    set->AddChannel("Main", "Dxt5", "dxt5", "dds", 64, CHANNEL_HAS_ALPHA);
    set->AddChannel("Main", "Dxt1", "dxt1", "dds", 64, 0);
    set->AddChannel("Main", "Png", "png", "png", 64, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    set->AddChannel("Main", "Tga", "tga", "tga", 64, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    set->AddChannel("Main", "Rgb", "rgb", "dds", 64, CHANNEL_UNCOMPRESSED);
    store.catalog.sets.push_back(std::move(set));
    PutImage(store, "Plain", pixels);
    PutImage(store, "Held", pixels);
    HoldBoundImageAsRgbIfOpaque();
    ASSERT_TRUE(IsHeldAsRgb("Held"));
    ASSERT_FALSE(IsHeldAsRgb("Plain"));
  }

  bool IsHeldAsRgb(const std::string& name) {
    PixelView view;
    return ViewImagePixels(store.images.at(name), view) && BoundImageHeldAsRgb() && view.channels == 3;
  }

  std::vector<std::uint8_t> Exported(const std::string& name, const std::string& channel) {
    const std::string root = name + "\\";
    EXPECT_TRUE(store.Export(name, root, "Body", channel, "Main")) << name << " " << channel;
    std::string path = name + "/" + store.catalog.GetTexturePath("Body", channel, "Main");
    std::replace(path.begin(), path.end(), '\\', '/');
    return folder.ReadBytes(path);
  }

  TempFolder folder;
  WorkingFolder inside{folder.path()};
  ImageStore store;
  // Random content: scaling it meets the rare pixels where weighing colour by an alpha of 255
  // still rounds differently from leaving it unweighed.
  PixelBuffer pixels = OpaqueNoise(1000, 700, 9);
};

TEST_F(HeldAsRgb, ReadsAsItsRgbaPixels) {
  EXPECT_EQ(StoredPixels(store, "Held").channels, 4);
  EXPECT_EQ(StoredPixels(store, "Held").data, pixels.data);
}

TEST_F(HeldAsRgb, PreviewsAreThoseOfItsRgbaPixelsAndItStaysHeldAsRgb) {
  const int sizes[][2] = {{300, 300}, {126, 126}, {77, 500}, {1000, 700}};
  for (const auto& size : sizes) {
    const platform::model::BitmapRecord* plain =
        platform::model::FindBitmap(store.GetPreview("Plain", nullptr, true, size[0], size[1]));
    const platform::model::BitmapRecord* held =
        platform::model::FindBitmap(store.GetPreview("Held", nullptr, true, size[0], size[1]));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->rgba, plain->rgba) << size[0] << " x " << size[1];
  }
  EXPECT_TRUE(IsHeldAsRgb("Held"));
}

TEST_F(HeldAsRgb, EveryFormatWritesTheFileOfItsRgbaPixels) {
  // RGB last: it makes both stored images three-channel.
  for (const char* channel : {"Rgba", "Dxt5", "Dxt1", "Png", "Tga", "Rgb"}) {
    for (bool mipmaps : {false, true}) {
      store.writeMipmaps = mipmaps;
      std::vector<std::uint8_t> plain = Exported("Plain", channel), held = Exported("Held", channel);
      ASSERT_GT(plain.size(), 128u) << channel;
      ASSERT_EQ(held.size(), plain.size()) << channel;
      if (std::string(channel) == "Tga") {
        for (auto* file : {&plain, &held}) UnstampTga(*file);
      }
      EXPECT_TRUE(held == plain) << channel << (mipmaps ? " with mipmaps" : "");
    }
    EXPECT_EQ(StoredPixels(store, "Held").data, StoredPixels(store, "Plain").data) << channel;
  }
}

TEST_F(HeldAsRgb, ScalingForACompositeSeesItsRgbaPixels) {
  PutImage(store, "Mod", Pattern(500, 350, 4, 2));
  ASSERT_TRUE(store.Blend("Plain", "Mod", "FromPlain", 0));
  ASSERT_TRUE(store.Blend("Held", "Mod", "FromHeld", 0));
  EXPECT_EQ(StoredPixels(store, "Held").data, StoredPixels(store, "Plain").data) << "both inputs scaled alike";
  EXPECT_EQ(StoredPixels(store, "FromHeld").data, StoredPixels(store, "FromPlain").data);
}

// A composite over an opaque base is opaque and held as RGB; over a base with any transparency
// it holds its alpha. Either way it has the pixels of the RGBA composite.
TEST(ImageStoreBlendHeldAsRgb, ACompositeOverAnOpaqueBaseIsHeldAsRgb) {
  PixelBuffer translucent = OpaqueNoise(40, 30, 3);
  translucent.data[(29 * 40 + 39) * 4 + 3] = 200;
  const PixelBuffer overlay = Pattern(40, 30, 4, 2);
  for (const auto& [base, held] : {std::pair{OpaqueNoise(40, 30, 3), true}, std::pair{translucent, false}}) {
    ImageStore store;
    PutImage(store, "Source", base);
    PutImage(store, "Mod", overlay);
    ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0));
    EXPECT_EQ(StoredPixels(store, "Final").data, CompositeOver(base, overlay, 40, 30).data) << held;
    PixelView view;
    ASSERT_TRUE(ViewImagePixels(store.images.at("Final"), view));
    EXPECT_EQ(BoundImageHeldAsRgb(), held);
    EXPECT_EQ(view.channels, held ? 3 : 4);
  }
}

}  // namespace

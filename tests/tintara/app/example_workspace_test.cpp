// The example working folder: every picture it writes reads back as written.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tintara/image/isolated_decode.h"
#include "tools/tintara-example/psd_writer.h"
#include "tools/tintara-example/workspace.h"

namespace {

using test_support::TempFolder;

// Each image goes through WritePsd and back through DecodeIsolated. The first is opaque, so every
// byte can be compared; the second varies only in alpha, so that channel is checked by itself.
TEST(TintaraExampleWorkspace, PhotoshopFilesKeepTheirAlphaAndColours) {
  TempFolder tmp;
  // Runs, single bytes, long runs past 128 and gradients exercise every PackBits case.
  PixelBuffer image = MakePixelBuffer(300, 5, 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.At(x, y);
      // Row 0 is one run of 300 equal bytes. In the other rows neighbours differ by 37 modulo 256,
      // so no two adjacent bytes match.
      p[0] = static_cast<std::uint8_t>(y == 0 ? 7 : x * 37 + y);
      // The cast wraps at 256: column 255 holds 255, column 256 holds 0 and column 299 holds 43.
      p[1] = static_cast<std::uint8_t>(x < 200 ? 0 : x);
      p[2] = static_cast<std::uint8_t>((x / 3) * 11);
      p[3] = 255;  // opaque, so the white matte changes nothing
    }
  }
  ASSERT_TRUE(example::WritePsd(tmp.At("a.psd"), image));
  PixelBuffer back;
  ASSERT_TRUE(DecodeIsolated(tmp.At("a.psd"), back));
  ASSERT_EQ(back.width, 300);
  ASSERT_EQ(back.height, 5);
  EXPECT_EQ(ToRgba(back).data, image.data);

  PixelBuffer half = MakePixelBuffer(4, 4, 4);
  for (std::size_t i = 0; i < half.PixelCount(); ++i) {
    half.data[i * 4 + 2] = 255;
    // Sixteen pixels give alpha 0, 16, 32 and so on up to 240, so no pixel is fully opaque.
    half.data[i * 4 + 3] = static_cast<std::uint8_t>(i * 16);
  }
  ASSERT_TRUE(example::WritePsd(tmp.At("b.psd"), half));
  ASSERT_TRUE(DecodeIsolated(tmp.At("b.psd"), back));
  for (std::size_t i = 0; i < half.PixelCount(); ++i) EXPECT_EQ(back.data[i * 4 + 3], i * 16) << i;
}

TEST(TintaraExampleWorkspace, EveryTextureOfTheExampleDecodes) {
  TempFolder tmp;
  ASSERT_TRUE(example::WriteWorkspace(tmp.At("ws"), false));
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.At("ws"))) {
    std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || extension == ".xml") continue;
    PixelBuffer pixels;
    EXPECT_TRUE(DecodeIsolated(entry.path().string(), pixels)) << entry.path();
    EXPECT_GE(pixels.width, 128) << entry.path();
    ++pictures;
  }
  // Without this count an empty folder would pass, since the loop would check nothing.
  EXPECT_GT(pictures, 0);
  EXPECT_NE(tmp.ReadText("ws/Config.xml").find("<AutoHeadFix>false</AutoHeadFix>"), std::string::npos);
  ASSERT_TRUE(example::WriteWorkspace(tmp.At("auto"), true));
  EXPECT_NE(tmp.ReadText("auto/Config.xml").find("<AutoHeadFix>true</AutoHeadFix>"), std::string::npos);
}

}  // namespace

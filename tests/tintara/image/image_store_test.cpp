#include "tintara/image/image_store.h"

#include <IL/il.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/window/model.h"
#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"

namespace {

using image_fixtures::EncodeTga;
using image_fixtures::Pattern;
using image_fixtures::PutImage;
using image_fixtures::Solid;
using image_fixtures::StoredPixels;
using test_support::TempFolder;
using test_support::WorkingFolder;

int Width(const ImageStore& store, const std::string& name) { return StoredPixels(store, name).width; }
int Height(const ImageStore& store, const std::string& name) { return StoredPixels(store, name).height; }

TEST(ImageStoreOptions, FollowTheConfigurationExactly) {
  struct Case {
    std::map<std::string, std::string> config;
    std::int16_t matte;
    bool strip;
    bool mipmaps = true;
  };
  const Case cases[] = {
      {{}, 0, true},
      {{{"AlphaMatteColor", "black"}, {"NoStripPremultAlpha", "1"}}, 1, false},
      {{{"AlphaMatteColor", "Black"}, {"NoStripPremultAlpha", "true"}}, 0, true},
      {{{"AlphaMatteColor", "white"}, {"NoStripPremultAlpha", "0"}}, 0, true},
      {{{"MipMaps", "false"}}, 0, true, false},
      {{{"MipMaps", "False"}}, 0, true, false},
      {{{"MipMaps", "true"}}, 0, true, true},
  };
  for (const Case& c : cases) {
    ImageStore store;
    store.SetOptions(c.config);
    EXPECT_EQ(store.matteColor, c.matte);
    EXPECT_EQ(store.stripPremultAlpha, c.strip);
    EXPECT_EQ(store.writeMipmaps, c.mipmaps);
  }
  ImageStore store;
  store.SetOptions({{"AlphaMatteColor", "black"}});
  store.SetOptions({{"NoStripPremultAlpha", "1"}});
  EXPECT_EQ(store.matteColor, 1) << "an absent key leaves the option";
}

// The two files differ in size as well as colour, so the width alone tells which one was loaded: 8
// for red, 16 for blue.
class ImageStoreLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.WriteBytes("Source/red.tga", EncodeTga(Solid(8, 4, 255, 0, 0, 255), false));
    folder.WriteBytes("Source/blue.tga", EncodeTga(Solid(16, 16, 0, 0, 255, 255), false));
  }
  TempFolder folder;
  WorkingFolder inside{folder.path()};
  ImageStore store;
};

TEST_F(ImageStoreLoad, WithoutReloadAKnownNameKeepsItsImageAndReadsNothing) {
  const std::uint32_t first = store.Load("Source", "Source\\red.tga", false);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(Width(store, "Source"), 8);
  EXPECT_EQ(store.Load("Source", "Source\\blue.tga", false), first);
  // Even a missing file gives the old id, which shows that the path is not used for a known name.
  EXPECT_EQ(store.Load("Source", "Source\\missing.tga", false), first);
  EXPECT_EQ(StoredPixels(store, "Source").At(0, 0)[0], 255);
  EXPECT_EQ(Width(store, "Source"), 8);
}

TEST_F(ImageStoreLoad, ReloadReplacesTheImageAndAFailedReloadLeavesAnEmptyOne) {
  const std::uint32_t first = store.Load("Source", "Source\\red.tga", true);
  ASSERT_NE(first, 0u);
  const std::uint32_t second = store.Load("Source", "Source\\blue.tga", true);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(Width(store, "Source"), 16);
  EXPECT_EQ(StoredPixels(store, "Source").At(3, 3)[2], 255);

  // The return value is 0, yet the name stays in the store with an empty image. The old picture is
  // not kept as a fallback.
  EXPECT_EQ(store.Load("Source", "Source\\missing.tga", true), 0u);
  EXPECT_NE(Width(store, "Source"), 16) << "the previous image is gone";
  // A non-zero id is no proof of pixels: without reload the empty image counts as known and its id
  // is returned, although blue.tga could be read.
  const std::uint32_t empty = store.Load("Source", "Source\\blue.tga", false);
  EXPECT_NE(empty, 0u);
  EXPECT_EQ(store.images.at("Source"), empty);
  EXPECT_NE(Width(store, "Source"), 16) << "reload false read nothing";
  // Names are kept apart, case included.
  EXPECT_NE(store.Load("source", "Source\\red.tga", false), 0u);
  EXPECT_EQ(store.images.size(), 2u);
}

TEST_F(ImageStoreLoad, ADamagedFileThatKillsTheDecoderIsAFailedLoad) {
  std::vector<std::uint8_t> damaged = image_fixtures::DamagedDxt1();
  folder.WriteBytes("Source/damaged.dds", damaged);
  // The decoder has to die outside this process: if the file were decoded here, the test program
  // would end with it and the next load would never run.
  EXPECT_EQ(store.Load("Source", "Source\\damaged.dds", true), 0u);
  EXPECT_NE(store.Load("Mod", "Source\\red.tga", true), 0u) << "the store goes on";
}

// Blend size cases: (base, overlay, size) -> base, overlay and result sizes afterwards.
struct BlendCase {
  // The sizes before the blend, the wanted size (0 for none), and the sizes expected in the store
  // afterwards.
  const char* what;
  int baseW, baseH, overlayW, overlayH, size;
  int baseAfterW, baseAfterH, overlayAfterW, overlayAfterH, resultW, resultH;
};

// With a size given, each input whose width differs from it becomes a square of that size. After
// that, if the widths still differ, the wider input takes the width and height of the narrower
// one. The result has the size of the base. In the last case the size is 32: the overlay of 16 x
// 64 becomes 32 x 32, the base of 32 x 8 stays because its width fits, and the result is 32 x 8.
TEST(ImageStoreBlend, SizesAreReconciledByWidthAlone) {
  const BlendCase cases[] = {
      {"overlay wider, no size", 1024, 1024, 2048, 2048, 0, 1024, 1024, 1024, 1024, 1024, 1024},
      {"size below both", 1024, 1024, 2048, 2048, 512, 512, 512, 512, 512, 512, 512},
      {"equal widths keep the base height", 1024, 512, 1024, 1024, 0, 1024, 512, 1024, 1024, 1024, 512},
      {"size equal to both widths", 64, 32, 64, 128, 64, 64, 32, 64, 128, 64, 32},
      {"overlay wider loses its aspect", 40, 10, 80, 80, 0, 40, 10, 40, 10, 40, 10},
      {"base wider takes the overlay size", 80, 80, 40, 10, 0, 40, 10, 40, 10, 40, 10},
      {"only the width is compared with size", 32, 8, 16, 64, 32, 32, 8, 32, 32, 32, 8},
  };
  for (const BlendCase& c : cases) {
    // A new store for every case, since the blend leaves its inputs scaled.
    ImageStore store;
    PutImage(store, "Source", Pattern(c.baseW, c.baseH, 4, 1));
    PutImage(store, "Mod", Pattern(c.overlayW, c.overlayH, 4, 2));
    ASSERT_TRUE(store.Blend("Source", "Mod", "Final", c.size)) << c.what;
    EXPECT_EQ(Width(store, "Source"), c.baseAfterW) << c.what;
    EXPECT_EQ(Height(store, "Source"), c.baseAfterH) << c.what;
    EXPECT_EQ(Width(store, "Mod"), c.overlayAfterW) << c.what;
    EXPECT_EQ(Height(store, "Mod"), c.overlayAfterH) << c.what;
    const PixelBuffer result = StoredPixels(store, "Final");
    EXPECT_EQ(result.width, c.resultW) << c.what;
    EXPECT_EQ(result.height, c.resultH) << c.what;
    EXPECT_EQ(result.channels, 4) << c.what;
  }
}

TEST(ImageStoreBlend, LaysTheOverlayOverTheBaseAndReplacesTheResult) {
  ImageStore store;
  PutImage(store, "Source", Solid(4, 4, 0, 0, 255, 255));
  PutImage(store, "Mod", Solid(4, 4, 255, 0, 0, 128));
  ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0));
  // Overlay alpha 128 over opaque blue: red is 255 * 128 / 255 = 128 and blue 255 * 127 / 255 =
  // 127, with full alpha.
  EXPECT_EQ(StoredPixels(store, "Final").data, Solid(4, 4, 128, 0, 127, 255).data);

  PutImage(store, "Source", Solid(4, 4, 0, 0, 255, 0));
  ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0));
  // Over a fully transparent base the overlay comes through unchanged. Its red stays 255 and is
  // not multiplied by the alpha of 128.
  EXPECT_EQ(StoredPixels(store, "Final").data, Solid(4, 4, 255, 0, 0, 128).data);
}

TEST(ImageStoreBlend, ScalingFiltersInsteadOfDroppingPixels) {
  // A one-pixel grid shrunk by two must come out as its average grey, not as one of its colours.
  PixelBuffer grid = MakePixelBuffer(64, 64, 4);
  // Every 2 x 2 block holds two black and two white pixels, 127.5 on average. Taking every second
  // pixel would meet only even sums of x and y and give plain black.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t v = ((x + y) % 2) ? 255 : 0;
      std::uint8_t* p = grid.At(x, y);
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  ImageStore store;
  // The base is there for its width: 32 against 64 makes the blend shrink the grid, and the scaled
  // grid is then read back from the store.
  PutImage(store, "Source", Solid(32, 32, 0, 0, 0, 0));
  PutImage(store, "Mod", grid);
  ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0));
  const PixelBuffer shrunk = StoredPixels(store, "Mod");
  ASSERT_EQ(shrunk.width, 32);
  EXPECT_NEAR(shrunk.At(10, 10)[0], 128, 6);
  EXPECT_NEAR(shrunk.At(20, 5)[1], 128, 6);
}

TEST(ImageStoreBlend, TransparentPixelsDoNotBleedIntoScaledColour) {
  // Opaque red beside fully transparent green: shrinking must keep the red pure.
  PixelBuffer half = MakePixelBuffer(64, 64, 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = half.At(x, y);
      // Red and green alternate by column. Averaging the channels without regard to alpha would
      // give about 128 of each, far from the limits checked below.
      if (x % 2 == 0) p[0] = 255, p[3] = 255;
      else p[1] = 255;
    }
  }
  ImageStore store;
  PutImage(store, "Source", Solid(16, 16, 0, 0, 0, 255));
  PutImage(store, "Mod", half);
  ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0));
  const PixelBuffer shrunk = StoredPixels(store, "Mod");
  EXPECT_GT(shrunk.At(8, 8)[0], 245);
  EXPECT_LT(shrunk.At(8, 8)[1], 10);
}

TEST(ImageStoreBlend, MissingInputsOrImpossibleSizesMakeNoComposite) {
  ImageStore store;
  EXPECT_FALSE(store.Blend("Source", "Mod", "Final", 0));
  PutImage(store, "Mod", Pattern(64, 64, 4));
  // The call fails for want of a base, but it has already changed the overlay. A failed blend is
  // not free of side effects.
  EXPECT_FALSE(store.Blend("Source", "Mod", "Final", 32));
  EXPECT_EQ(Width(store, "Mod"), 32) << "the overlay is scaled before the base is looked for";
  EXPECT_EQ(store.images.count("Final"), 0u);
  PutImage(store, "Source", Pattern(32, 32, 4));
  EXPECT_FALSE(store.Blend("Source", "Mod", "Final", -4));
  EXPECT_FALSE(store.Blend("Source", "Mod", "Final", 1 << 20));
  // The refused sizes before this must leave both inputs usable, so that the same pair still
  // blends without a size.
  EXPECT_TRUE(store.Blend("Source", "Mod", "Final", 0));
}

TEST(ImageStoreBlend, ASecondBlendStartsFromTheScaledInputs) {
  ImageStore store;
  PutImage(store, "Source", Pattern(64, 64, 4, 1));
  PutImage(store, "Mod", Pattern(128, 128, 4, 2));
  ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 32));
  // No size is wanted here, yet the result is 32 wide and not 64: the first blend replaced the
  // stored inputs and their full-size pixels are gone.
  ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0));
  EXPECT_EQ(Width(store, "Final"), 32);
}

class ImageStorePreview : public ::testing::Test {
 protected:
  ImageStore store;
};

TEST_F(ImageStorePreview, IsAScaledCopyAndKeptUntilRegenerated) {
  // An unknown name gives null, which leaves the choice of a placeholder to the caller.
  EXPECT_EQ(store.GetPreview("Final", nullptr, true, 126, 126), nullptr);
  PutImage(store, "Final", Pattern(300, 200, 4));
  platform::HBITMAP small = store.GetPreview("Final", nullptr, true, 126, 126);
  ASSERT_NE(small, nullptr);
  const platform::model::BitmapRecord* record = platform::model::FindBitmap(small);
  ASSERT_NE(record, nullptr);
  // 300 x 200 becomes 126 x 126: the preview is stretched to the size asked for, without keeping
  // the aspect.
  EXPECT_EQ(record->width, 126);
  EXPECT_EQ(record->height, 126);
  EXPECT_EQ(Width(store, "Final"), 300) << "the stored image is never scaled";

  // Without regeneration the kept bitmap is returned even though another size is asked for.
  EXPECT_EQ(store.GetPreview("Final", nullptr, false, 768, 768), small);
  platform::HBITMAP large = store.GetPreview("Final", nullptr, true, 768, 768);
  ASSERT_NE(large, small);
  EXPECT_EQ(platform::model::FindBitmap(large)->width, 768);
  // The old handle must stay valid after the replacement; the store frees it only when it is
  // destroyed, as the lifetime test checks.
  EXPECT_NE(platform::model::FindBitmap(small), nullptr) << "a replaced preview may still be on show";
  EXPECT_EQ(store.previews.at("Final"), large);
}

TEST_F(ImageStorePreview, TransparencyShowsTheMatteColour) {
  PutImage(store, "Mod", Solid(8, 8, 200, 100, 0, 0));
  // The pixels have alpha 0, so nothing of their own colour may show. The bitmap itself is opaque:
  // the matte is mixed in and alpha is set to 255.
  const platform::model::BitmapRecord* white = platform::model::FindBitmap(store.GetPreview("Mod", nullptr, true, 4, 4));
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(white->rgba.begin(), white->rgba.begin() + 4),
            (std::vector<std::uint8_t>{255, 255, 255, 255}));
  // Only previews made after the change use the new colour, so the next call asks for
  // regeneration.
  store.matteColor = 1;
  const platform::model::BitmapRecord* black = platform::model::FindBitmap(store.GetPreview("Mod", nullptr, true, 4, 4));
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(black->rgba.begin(), black->rgba.begin() + 4),
            (std::vector<std::uint8_t>{0, 0, 0, 255}));
}

TEST_F(ImageStorePreview, TheBlankPlaceholderIsMadeOnce) {
  platform::HBITMAP blank = store.GetBlankPreview(nullptr);
  ASSERT_NE(blank, nullptr);
  const platform::model::BitmapRecord* record = platform::model::FindBitmap(blank);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->width, 126);
  EXPECT_EQ(record->height, 126);
  // The same handle each time means that repeated calls do not pile up bitmaps.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(store.GetBlankPreview(nullptr), blank);
}

// A failed load leaves an empty image under the name: callers show the placeholder for it, and a
// composite with it is no composite (the other input keeps its size).
TEST(ImageStoreEmptyImage, AFailedLoadHasNoPreviewAndIsNoBlendInput) {
  TempFolder folder;
  WorkingFolder inside{folder.path()};
  folder.WriteBytes("garbage.tga", std::vector<std::uint8_t>(64, 0xA5));
  // One path has no file and the other has bytes that do not decode; both must end in the same
  // state.
  for (const char* path : {"missing.tga", "garbage.tga"}) {
    ImageStore store;
    PutImage(store, "Mod", Pattern(16, 16, 4, 3));
    ASSERT_EQ(store.Load("Source", path, true), 0u) << path;
    // Load reports 0 while the map holds a real id, so the entry alone does not tell whether a
    // load worked.
    ASSERT_NE(store.images.at("Source"), 0u);
    EXPECT_EQ(StoredPixels(store, "Source").PixelCount(), 0u) << path;
    EXPECT_EQ(store.GetPreview("Source", nullptr, true, 126, 126), nullptr) << path;
    EXPECT_EQ(store.previews.count("Source"), 0u) << path;
    EXPECT_FALSE(store.Blend("Source", "Mod", "Final", 0)) << path;
    // The empty image is tried as base and as overlay, and the good one must not be scaled towards
    // a width of nothing in either place.
    EXPECT_FALSE(store.Blend("Mod", "Source", "Final", 0)) << path;
    EXPECT_EQ(Width(store, "Mod"), 16) << path;
    EXPECT_EQ(store.images.count("Final"), 0u) << path;
    // The empty image is what reload false then returns; it reads no differently.
    EXPECT_EQ(store.Load("Source", path, false), store.images.at("Source"));
    EXPECT_EQ(store.GetPreview("Source", nullptr, true, 4, 4), nullptr) << path;
  }
}

TEST(ImageStoreLifetime, DestructionFreesBitmapsAndImages) {
  platform::HBITMAP replaced = nullptr;
  platform::HBITMAP bitmap = nullptr;
  std::uint32_t id = 0;
  {
    // The handles and the id are copied out of this block so that they can be looked up after the
    // store is gone.
    ImageStore store;
    id = PutImage(store, "Final", Pattern(8, 8, 4));
    replaced = store.GetPreview("Final", nullptr, true, 4, 4);
    bitmap = store.GetPreview("Final", nullptr, true, 4, 4);
    ASSERT_NE(platform::model::FindBitmap(bitmap), nullptr);
  }
  EXPECT_EQ(platform::model::FindBitmap(bitmap), nullptr);
  EXPECT_EQ(platform::model::FindBitmap(replaced), nullptr) << "a replaced preview goes with the store too";
  // Asks the image library itself, which shows that the store deletes its images and does not just
  // forget their ids.
  EXPECT_FALSE(ilIsImage(id));
}

// Resident memory of this process, now and at its peak since the peak was last reset, in bytes.
struct Resident {
  long long now = 0, peak = 0;
};

Resident ReadResident() {
  std::ifstream status("/proc/self/status");
  Resident resident;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) resident.now = std::stoll(line.substr(6)) * 1024;
    if (line.rfind("VmHWM:", 0) == 0) resident.peak = std::stoll(line.substr(6)) * 1024;
  }
  return resident;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// What one operation adds to this process at its peak.
template <typename Operation>
long long PeakGrowth(Operation operation) {
  ResetPeak();
  const long long before = ReadResident().now;
  operation();
  return ReadResident().peak - before;
}

// Large images of the memory tests: 4096 x 4096 RGBA; what threads, the pipe and the library's
// tables add is a few MiB.
constexpr int EDGE = 4096;
constexpr long long PIXELS = 4LL * EDGE * EDGE;
constexpr long long SLACK = 12LL << 20;

// A stored image is held once: a large, highly compressed file costs its pixels and little more,
// and a composite costs its own pixels. (Threads, the pipe and the library's tables: a few MiB.)
TEST(ImageStoreMemory, AStoredImageIsHeldOnce) {
  if (ReadResident().peak == 0) GTEST_SKIP() << "no /proc";
  TempFolder folder;
  WorkingFolder inside(folder.path());
  {
    ImageStore writer;
    auto set = std::make_unique<TextureSet>();
    set->name = "Grey";
    set->AddChannel("All", "Png", "grey", "png", EDGE, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    writer.catalog.sets.push_back(std::move(set));
    PutImage(writer, "Grey", Solid(EDGE, EDGE, 128, 128, 128, 255));
    ASSERT_TRUE(writer.Export("Grey", "Out\\", "Grey", "Png", "All"));
  }
  std::vector<std::uint8_t> file;
  folder.ReadBytes("Out/All/grey.png").swap(file);
  ASSERT_LT(file.size(), 1u << 20) << "a small file for many pixels";

  ImageStore store;
  long long growth = PeakGrowth([&] { ASSERT_NE(store.Load("Source", "Out\\All\\grey.png", true), 0u); });
  EXPECT_LT(growth, PIXELS + 20LL * static_cast<long long>(file.size()) + SLACK) << "load";
  growth = PeakGrowth([&] { ASSERT_NE(store.Load("Mod", "Out\\All\\grey.png", true), 0u); });
  EXPECT_LT(growth, PIXELS + SLACK) << "second load";
  growth = PeakGrowth([&] { ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0)); });
  EXPECT_LT(growth, PIXELS + SLACK) << "blend";
}

// An opaque image is held in three quarters of its RGBA pixels, and so is a composite over it; a
// preview gives it its alpha back in place for the time being (a quarter more, not a copy).
TEST(ImageStoreMemory, OpaqueImagesAreHeldAsRgb) {
  if (ReadResident().peak == 0) GTEST_SKIP() << "no /proc";
  TempFolder folder;
  WorkingFolder inside(folder.path());
  folder.WriteBytes("grey.tga", EncodeTga(Solid(EDGE, EDGE, 128, 128, 128, 255), false));
  ImageStore store;
  long long before = ReadResident().now;
  ASSERT_NE(store.Load("Source", "grey.tga", true), 0u);
  EXPECT_LT(ReadResident().now - before, PIXELS * 3 / 4 + SLACK) << "load";
  PutImage(store, "Mod", Solid(EDGE, EDGE, 0, 0, 255, 100));
  before = ReadResident().now;
  ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0));
  EXPECT_LT(ReadResident().now - before, PIXELS * 3 / 4 + SLACK) << "blend";
  for (const char* name : {"Source", "Final"}) {
    before = ReadResident().now;
    EXPECT_LT(PeakGrowth([&] { ASSERT_NE(store.GetPreview(name, nullptr, true, 126, 126), nullptr); }), PIXELS / 4 + SLACK)
        << name;
    EXPECT_LT(ReadResident().now - before, SLACK) << name << " after its preview";
  }
}

// The memory files of the pixel memory the decoder shares with the store, as mapped here.
std::multiset<std::string> PixelMappings() {
  std::ifstream maps("/proc/self/maps");
  std::multiset<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    if (line.find("tintara-pixels") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string range, mode, offset, device, inode;
    fields >> range >> mode >> offset >> device >> inode;
    files.insert(inode);
  }
  return files;
}

// The bytes the system holds for the pixel memory shared with the decoder (its files still open here).
long long PixelMemoryBytes() {
  long long bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    struct stat info {};
    if (!error && target.find("tintara-pixels") != std::string::npos && stat(entry.path().c_str(), &info) == 0) {
      bytes += static_cast<long long>(info.st_blocks) * 512;
    }
  }
  return bytes;
}

// Held as RGB, an opaque image's last quarter goes back to the system from the shared memory too.
TEST(ImageStoreMemory, AnOpaqueImageGivesTheSharedMemoryOfItsLastQuarterBack) {
  constexpr int EDGE = 256;
  TempFolder folder;
  folder.WriteBytes("grey.tga", EncodeTga(Solid(EDGE, EDGE, 128, 128, 128, 255), false));
  folder.WriteBytes("ink.tga", EncodeTga(Pattern(EDGE, EDGE, 4, 1), false));
  const long long before = PixelMemoryBytes();
  ImageStore store;
  ASSERT_NE(store.Load("Mod", folder.At("ink.tga"), true), 0u);
  EXPECT_EQ(PixelMemoryBytes() - before, 4LL * EDGE * EDGE);
  ASSERT_NE(store.Load("Source", folder.At("grey.tga"), true), 0u);
  EXPECT_EQ(PixelMemoryBytes() - before, 4LL * EDGE * EDGE + 3LL * EDGE * EDGE);
  EXPECT_EQ(StoredPixels(store, "Source").data, Solid(EDGE, EDGE, 128, 128, 128, 255).data);
}

// A loaded image keeps the memory the decoder wrote into; a reload writes into it again when the
// size is the same; the memory goes with the image.
TEST(ImageStoreMemory, AReloadDecodesIntoTheMemoryOfTheImageItReplaces) {
  const PixelBuffer first = Pattern(16, 8, 4, 1), second = Pattern(16, 8, 4, 2), larger = Pattern(32, 8, 4, 3);
  TempFolder folder;
  for (const auto& [file, pixels] : {std::pair{"first.tga", &first}, {"second.tga", &second}, {"larger.tga", &larger}}) {
    folder.WriteBytes(file, EncodeTga(*pixels, false));
  }
  const std::size_t before = PixelMappings().size();
  {
    ImageStore store;
    ASSERT_NE(store.Load("Source", folder.At("first.tga"), true), 0u);
    ilBindImage(store.images.at("Source"));
    const ILubyte* memory = ilGetData();
    const std::multiset<std::string> loaded = PixelMappings();
    EXPECT_EQ(loaded.size(), before + 1);
    ASSERT_NE(store.Load("Source", folder.At("second.tga"), true), 0u);
    ilBindImage(store.images.at("Source"));
    EXPECT_EQ(ilGetData(), memory);
    EXPECT_EQ(PixelMappings(), loaded) << "the same memory file";
    EXPECT_EQ(StoredPixels(store, "Source").data, second.data);
    ASSERT_NE(store.Load("Source", folder.At("larger.tga"), true), 0u);
    EXPECT_EQ(StoredPixels(store, "Source").data, larger.data);
    EXPECT_NE(PixelMappings(), loaded);
    EXPECT_EQ(PixelMappings().size(), before + 1);
    ASSERT_NE(store.Load("Mod", folder.At("first.tga"), true), 0u);
    EXPECT_EQ(PixelMappings().size(), before + 2);
    // Converted, the image's pixels move to memory of the library's own.
    ilBindImage(store.images.at("Mod"));
    ASSERT_TRUE(ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE));
    EXPECT_EQ(PixelMappings().size(), before + 1);
  }
  EXPECT_EQ(PixelMappings().size(), before);
}

// A set definition's size beyond any texture for the game makes no composite and no huge image.
TEST(ImageStoreMemory, AHugeCompositeSizeIsRefused) {
  ImageStore store;
  PutImage(store, "Source", Pattern(8, 8, 4, 1));
  PutImage(store, "Mod", Pattern(8, 8, 4, 2));
  for (int size : {MAX_BLEND_EDGE + 1, 16384, 1 << 30}) {
    const long long growth = PeakGrowth([&] { EXPECT_FALSE(store.Blend("Source", "Mod", "Final", size)) << size; });
    EXPECT_LT(growth, 4LL << 20) << size;
    EXPECT_EQ(Width(store, "Source"), 8) << size;
  }
  EXPECT_TRUE(store.Blend("Source", "Mod", "Final", 16));
}

}  // namespace

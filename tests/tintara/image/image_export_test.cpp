#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/image_store.h"

namespace {

using image_fixtures::Pattern;
using image_fixtures::PutImage;
using image_fixtures::StoredPixels;
using test_support::TempFolder;
using test_support::WorkingFolder;

// Pixels of a 64 x 64 texture's mip chain: 64, 32, ... 1 pixels square.
constexpr std::size_t CHAIN_PIXELS_64 = 64 * 64 + 32 * 32 + 16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1;

// A store with one set "Body" at path "Textures\Actors" whose sub-set "Main" has one channel
// per pixel format, and "Final" made by a composite.
class ImageStoreExport : public ::testing::Test {
 protected:
  void SetUp() override {
    auto set = std::make_unique<TextureSet>();
    set->name = "Body";
    set->path = "Textures\\Actors";
    set->AddChannel("Main", "Rgba", "body_rgba", "dds", 64, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    set->AddChannel("Main", "Rgb", "body_rgb", "dds", 64, CHANNEL_UNCOMPRESSED);
    set->AddChannel("Main", "Dxt5", "body_dxt5", "dds", 64, CHANNEL_HAS_ALPHA);
    set->AddChannel("Main", "Dxt1", "body_dxt1", "DDS", 64, 0);
    set->AddChannel("Main", "Png", "body", "png", 64, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    set->AddChannel("Main", "Tga", "body", "tga", 64, CHANNEL_UNCOMPRESSED);
    set->AddChannel("Main", "Unknown", "body", "xyz", 64, CHANNEL_UNCOMPRESSED);
    store.catalog.sets.push_back(std::move(set));
    PutImage(store, "Source", Pattern(64, 64, 4, 1));
    PutImage(store, "Mod", Pattern(64, 64, 4, 2));
    ASSERT_TRUE(store.Blend("Source", "Mod", "Final", 0));
    // Taken before any export, because exporting the "Rgb" channel changes the stored "Final" to
    // three channels.
    composite = StoredPixels(store, "Final");
  }

  // Exports "Final" for the channel and loads the file back as "Check".
  PixelBuffer ExportAndReadBack(const std::string& channel) {
    // Non-fatal checks, since a fatal one cannot be used in a function that returns a value. The
    // callers assert the width first, so a failed export or load stops them before they read
    // pixels.
    EXPECT_TRUE(store.Export("Final", root, "Body", channel, "Main")) << channel;
    const std::string path = root + store.catalog.GetTexturePath("Body", channel, "Main");
    // Reload must be true: "Check" is used again for each export, and without it the image of the
    // previous one would come back.
    EXPECT_NE(store.Load("Check", path, true), 0u) << path;
    return StoredPixels(store, "Check");
  }

  // The folder is declared before the working folder that takes its path, so it is made first and
  // removed last. Relative paths such as "Out\" then land inside it.
  TempFolder folder;
  WorkingFolder inside{folder.path()};
  std::string root = "Out\\";
  ImageStore store;
  PixelBuffer composite;
};

TEST_F(ImageStoreExport, EveryFormatReadsBackExactOrWithinThePsnrFloor) {
  struct Case {
    const char* channel;
    int channels;      // compared: DXT1 carries no alpha
    double psnrFloor;  // 0: exact
  };
  // "Rgb" is left out because exporting it would strip the alpha of "Final" for the cases after
  // it; the next test covers that effect.
  const Case cases[] = {{"Rgba", 4, 0}, {"Dxt5", 4, 34}, {"Dxt1", 3, 34}, {"Png", 4, 0}};
  for (const Case& c : cases) {
    const PixelBuffer back = ExportAndReadBack(c.channel);
    ASSERT_EQ(back.width, 64) << c.channel;
    ASSERT_EQ(back.height, 64) << c.channel;
    if (c.psnrFloor == 0) {
      EXPECT_EQ(back.data, composite.data) << c.channel;
    } else {
      EXPECT_GT(image_fixtures::Psnr(back, composite, c.channels), c.psnrFloor) << c.channel;
    }
  }
}

TEST_F(ImageStoreExport, RgbConvertsTheStoredImageForLaterExports) {
  const PixelBuffer rgb = ExportAndReadBack("Rgb");
  ASSERT_EQ(rgb.width, 64);
  EXPECT_EQ(image_fixtures::MaxDifference(rgb, composite, 3), 0);
  EXPECT_EQ(rgb.At(7, 7)[3], 255);
  EXPECT_EQ(StoredPixels(store, "Final").channels, 3);

  const PixelBuffer later = ExportAndReadBack("Rgba");
  ASSERT_EQ(later.width, 64);
  EXPECT_EQ(later.At(7, 7)[3], 255) << "three-channel data written for the RGBA channel";
  const std::vector<std::uint8_t> file = folder.ReadBytes("Out/Textures/Actors/Main/body_rgba.dds");
  ASSERT_GT(file.size(), 128u);
  EXPECT_EQ(file[88], 24) << "24 bits per pixel";
  EXPECT_EQ(file.size(), 128u + CHAIN_PIXELS_64 * 3);

  const PixelBuffer tga = ExportAndReadBack("Tga");
  EXPECT_EQ(image_fixtures::MaxDifference(tga, composite, 3), 0);
}

TEST_F(ImageStoreExport, AnExistingFileIsReplacedAndFoldersAreCreated) {
  folder.WriteText("Out/Textures/Actors/Main/body_rgba.dds", "old content");
  ASSERT_TRUE(store.Export("Final", root, "Body", "Rgba", "Main"));
  const std::vector<std::uint8_t> file = folder.ReadBytes("Out/Textures/Actors/Main/body_rgba.dds");
  EXPECT_EQ(file.size(), 128u + CHAIN_PIXELS_64 * 4);
  ASSERT_TRUE(store.Export("Final", "Deep\\er\\still\\", "Body", "Dxt1", "Main"));
  EXPECT_FALSE(folder.ReadBytes("Deep/er/still/Textures/Actors/Main/body_dxt1.DDS").empty());
}

TEST_F(ImageStoreExport, AFullDiskIsAFailedSaveAndLeavesTheOldFile) {
  const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
  for (const char* channel : {"Png", "Tga", "Dxt5"}) {
    const std::string file = root + store.catalog.GetTexturePath("Body", channel, "Main");
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(store.Export("Final", root, "Body", channel, "Main")) << channel;
    ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
    ASSERT_GT(bytes.size(), 1024u) << channel << ": the limit would not be reached";
    ASSERT_TRUE(platform::SaveFileSafely(file, old));
    {
      test_support::FileSizeLimit limit(1024);
      EXPECT_FALSE(store.Export("Final", root, "Body", channel, "Main")) << channel;
    }
    ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
    EXPECT_EQ(bytes, old) << channel;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.At("Out/Textures/Actors/Main")), {}), 3)
      << "no temporary file is left";
}

// A folder of the output tree linked elsewhere (as a mod manager deploys) is written through only
// while it stays below the output root.
TEST_F(ImageStoreExport, AFolderLinkedOutOfTheOutputRootIsAFailedSave) {
  folder.MakeFolder("Out/Textures");
  folder.MakeFolder("Elsewhere");
  folder.MakeFolder("Out/Kept/Main");
  std::filesystem::create_directory_symlink(folder.At("Elsewhere"), folder.At("Out/Textures/Actors"));
  for (const char* channel : {"Dxt1", "Png"}) {
    EXPECT_FALSE(store.Export("Final", root, "Body", channel, "Main")) << channel;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.At("Elsewhere"))) << "not even a folder is made there";
  // Linked to a place inside the root, it is followed.
  std::filesystem::remove(folder.At("Out/Textures/Actors"));
  std::filesystem::create_directory_symlink(folder.At("Out/Kept"), folder.At("Out/Textures/Actors"));
  for (const char* channel : {"Dxt1", "Png"}) {
    EXPECT_TRUE(store.Export("Final", root, "Body", channel, "Main")) << channel;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.At("Out/Kept/Main")), {}), 2);
}

TEST_F(ImageStoreExport, WithoutMipmapsTheTopLevelIsWrittenAlone) {
  store.writeMipmaps = false;
  for (const char* channel : {"Rgba", "Dxt5"}) {
    ASSERT_TRUE(store.Export("Final", root, "Body", channel, "Main")) << channel;
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(platform::ReadWholeFile(root + store.catalog.GetTexturePath("Body", channel, "Main"), file));
    const bool compressed = std::string(channel) == "Dxt5";
    EXPECT_EQ(file.size(), 128u + (compressed ? 16 * 16 * 16 : 64 * 64 * 4)) << channel;
    ASSERT_GE(file.size(), 128u);
    EXPECT_EQ(file[28], 0) << channel << ": no mip count";
    EXPECT_EQ(file[10] & 0x02, 0) << channel << ": no mip count flag";
  }
}

TEST_F(ImageStoreExport, APathWithoutFoldersIsWrittenBelowTheRoot) {
  store.catalog.sets.front()->path = "";
  folder.MakeFolder("Flat");
  // An empty set path gives "\Main\..." below the root; the sub-set folder is still created.
  ASSERT_TRUE(store.Export("Final", "Flat\\", "Body", "Rgba", "Main"));
  EXPECT_FALSE(folder.ReadBytes("Flat/Main/body_rgba.dds").empty());
}

TEST_F(ImageStoreExport, NothingIsWrittenWithoutSetImageOrWriter) {
  // One thing is wrong in each call: the set, the image, the sub-set and the file format.
  EXPECT_FALSE(store.Export("Final", root, "Nope", "Rgba", "Main"));
  EXPECT_FALSE(store.Export("Missing", root, "Body", "Rgba", "Main"));
  EXPECT_FALSE(store.Export("Final", root, "Body", "Rgba", "Other"));
  EXPECT_FALSE(store.Export("Final", root, "Body", "Unknown", "Main"));
  EXPECT_FALSE(platform::FileExists("Out\\Textures\\Actors\\Main\\body.xyz"));
  ImageStore empty;
  // The copied catalog makes the path resolvable, so only the missing image can be the reason for
  // the refusal.
  empty.catalog.sets.push_back(std::make_unique<TextureSet>(*store.catalog.sets.front()));
  EXPECT_FALSE(empty.Export("Final", root, "Body", "Rgba", "Main")) << "no composite yet";
}

TEST_F(ImageStoreExport, DefinitionPathsThatLeaveTheRootAreRefused) {
  struct Case {
    const char* what;
    std::string root, path, subSet, fileName, fileFormat;
  };
  // Each would land outside "Sandbox\Out" (most of them outside "Sandbox") if it were followed.
  const std::string escaped = folder.path() + "/escaped";
  const Case cases[] = {
      {"absolute path", "", escaped, "Main", "f", "dds"},
      {"backslash path", "", "\\" + escaped.substr(1), "Main", "f", "dds"},
      {"drive letter", "", "Z:" + escaped, "Main", "f", "dds"},
      {"parent in path", "Sandbox\\Out\\", "Textures\\..\\..\\..", "Main", "f", "dds"},
      {"parent sub-set", "Sandbox\\Out\\", "Textures", "..\\..\\..", "f", "dds"},
      {"sub-set climbing", "Sandbox\\Out\\", "Textures", "a\\..\\..\\..", "f", "dds"},
      {"file name climbing", "Sandbox\\Out\\", "Textures", "Main", "..\\..\\..\\..\\f", "dds"},
      {"format climbing", "Sandbox\\Out\\", "Textures", "Main", "f", "dds/../../../../../g"},
      // No root and no set path: the texture path would start at the top of the drive.
      {"empty path without a root", "", "", "tintara-export-probe", "f", "dds"},
  };
  TextureSet& set = *store.catalog.sets.front();
  for (const Case& c : cases) {
    set.path = c.path;
    set.AddChannel(c.subSet, "Hostile", c.fileName, c.fileFormat, 64, CHANNEL_UNCOMPRESSED);
    EXPECT_FALSE(store.Export("Final", c.root, "Body", "Hostile", c.subSet)) << c.what;
  }
  for (const char* name : {"escaped", "Sandbox", "Main", "f.dds", "g", "\\tintara-export-probe"}) {
    EXPECT_FALSE(platform::FileExists(name) || platform::FolderExists(name)) << name;
  }
  // The same set written below the root works, with or without a leading separator.
  const std::pair<const char*, const char*> below[] = {{"Textures", "Textures"}, {"\\Leading", "Leading"}, {"/Slash", "Slash"}};
  for (const auto& [path, written] : below) {
    set.path = path;
    set.AddChannel("Main", "Hostile", "f", "dds", 64, CHANNEL_UNCOMPRESSED);
    EXPECT_TRUE(store.Export("Final", "Sandbox\\Out\\", "Body", "Hostile", "Main")) << path;
    EXPECT_TRUE(platform::FileExists("Sandbox\\Out\\" + std::string(written) + "\\Main\\f.dds")) << path;
  }
}

}  // namespace

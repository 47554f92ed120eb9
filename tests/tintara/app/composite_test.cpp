// Loading the two inputs by double-click, "Preview", and what the status line and previews show.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/model.h"
#include "tests/tintara/app/tintara_session.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"

namespace tintara_test {
namespace {

using Texts = std::vector<std::string>;

// Every pixel of the stored image equals `expected` (within one step of rounding).
void ExpectStoredImage(const TextureApp& app, const std::string& name, int size, Rgba expected) {
  auto it = app.store->images.find(name);
  // Ends the helper before the missing entry is dereferenced.
  ASSERT_NE(it, app.store->images.end()) << name;
  PixelBuffer pixels;
  ASSERT_TRUE(ReadImagePixels(it->second, pixels)) << name;
  ASSERT_EQ(pixels.width, size);
  ASSERT_EQ(pixels.height, size);
  // Conversion to four channels lets the loop below index any stored image the same way.
  PixelBuffer rgba = ToRgba(pixels);
  for (std::size_t i = 0; i < rgba.PixelCount(); ++i) {
    for (int c = 0; c < 4; ++c) {
      ASSERT_NEAR(rgba.data[i * 4 + c], expected[c], 1) << name << " pixel " << i << " channel " << c;
    }
  }
}

// Matches whole texts, so the leading and trailing blanks count: "Ready" would not find "  Ready
// ".
bool Contains(const Texts& history, const std::string& text) {
  return std::find(history.begin(), history.end(), text) != history.end();
}

TEST(TintaraComposite, PreviewBeforeAnythingIsChosenSaysNoSubSet) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  // This handle is the reference for "no picture" in the comparisons below.
  platform::HBITMAP blank = s.driver.Image(app.destinationPreview);
  ASSERT_NE(blank, nullptr) << "the placeholder is shown from the start";
  EXPECT_EQ(s.driver.Image(app.sourcePreview), blank);

  ASSERT_TRUE(s.driver.ClickButton(app.previewButton));
  EXPECT_EQ(s.Status(), "  No Sub Set selected, composite not generated. ");
  // Both loads are announced and end in the ready text although no file was chosen. The missing
  // sub-set is noticed after them, so its message stays in the status line.
  EXPECT_EQ(s.statusHistory, (Texts{"  Loading Source Image... ", "  Ready ", "  Loading Modification Image... ",
                                    "  Ready ", "  No Sub Set selected, composite not generated. "}));
  EXPECT_EQ(s.driver.Image(app.destinationPreview), blank);
  EXPECT_EQ(app.store->images.count("Final"), 0u);
  // The reload requests count as handled even though there was nothing to read.
  EXPECT_FALSE(app.reloadSource);
  EXPECT_FALSE(app.reloadModification);
}

TEST(TintaraComposite, DoubleClicksLoadAndPreviewComposesTheModificationOverTheSource) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  platform::HCURSOR arrow = s.driver.Cursor();
  platform::HBITMAP blank = s.driver.Image(app.sourcePreview);
  s.PickSet("Body");
  s.PickType("Color");

  s.DoubleClickSource({"Body", "Color", "red.dds"});
  // The history was not cleared after the picks, so this also shows that choosing a set and a type
  // writes no status text.
  EXPECT_EQ(s.statusHistory, (Texts{"  Loading Source Image... ", "  Ready "}));
  platform::HBITMAP sourcePicture = s.driver.Image(app.sourcePreview);
  EXPECT_NE(sourcePicture, blank);
  // The handle alone proves a change of picture; the record behind it gives the size, 126 x 126
  // for the preview.
  const platform::model::BitmapRecord* bitmap = platform::model::FindBitmap(sourcePicture);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, 126);
  EXPECT_EQ(bitmap->height, 126);
  EXPECT_EQ(s.driver.Cursor(), arrow) << "the wait cursor is gone again";

  s.DoubleClickLibrary({"Body", "Color", "Tattoos", "wide.dds"});
  EXPECT_NE(s.driver.Image(app.modificationPreview), blank);
  // Loading both inputs does not compose them; that waits for the button.
  EXPECT_EQ(s.driver.Image(app.destinationPreview), blank);

  s.statusHistory.clear();
  ASSERT_TRUE(s.driver.ClickButton(app.previewButton));
  EXPECT_TRUE(Contains(s.statusHistory, "  Generating Blended Destination Image... "));
  EXPECT_EQ(s.Status(), "  Ready ");
  // The 16 x 16 modification is brought to the first checked sub-set's size.
  ExpectStoredImage(app, "Final", 8, Over(SOURCE_RED, HALF_BLUE));
  EXPECT_NE(s.driver.Image(app.destinationPreview), blank);
  EXPECT_EQ(s.driver.Cursor(), arrow);
}

// A set definition asking for a texture far larger than the game's is refused before any image of
// that size is made, and the status line says why.
TEST(TintaraComposite, ASizeBeyondAnyTextureIsRefusedWithTheSizeNamed) {
  TintaraSession s;
  s.folder.WriteText("SetDefs/Huge.xml", R"(<?xml version="1.0" ?>
<TextureSet Name="Huge"><Path>tex\huge</Path>
  <SubSet Name="All"><Channel Name="Color"><FileName>all</FileName><FileFormat>dds</FileFormat>
    <Size>16384</Size><CompressTex>0</CompressTex></Channel></SubSet>
</TextureSet>)");
  s.WriteDds("Source/Huge/Color/red.dds", Solid(8, 8, SOURCE_RED));
  s.WriteDds("Library/Huge/Color/blue.dds", Solid(8, 8, HALF_BLUE));
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Huge");
  s.PickType("Color");
  s.DoubleClickSource({"Huge", "Color", "red.dds"});
  s.DoubleClickLibrary({"Huge", "Color", "blue.dds"});
  ASSERT_TRUE(s.driver.ClickButton(app.previewButton));
  EXPECT_EQ(s.Status(), "  Texture size 16384 is larger than 8192, the largest tintara makes: composite not generated. ");
  EXPECT_EQ(app.store->images.count("Final"), 0u);
  PixelBuffer source;
  ASSERT_TRUE(ReadImagePixels(app.store->images.at("Source"), source));
  EXPECT_EQ(source.width, 8) << "the source is not scaled either";
}

// The status line says what is wrong with the file.
TEST(TintaraComposite, AnUnreadableTextureIsNamedAndLeavesThePreviewsAsTheyWere) {
  TintaraSession s;
  s.folder.WriteText("Source/Body/Color/broken.dds", "DDS |this is not a texture");
  std::vector<std::uint8_t> truncated = std::vector<std::uint8_t>(200, 0xFF);
  truncated[0] = 'D', truncated[1] = 'D', truncated[2] = 'S', truncated[3] = ' ';
  s.folder.WriteBytes("Library/Body/Color/truncated.dds", truncated);
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Body");
  s.PickType("Color");
  platform::HBITMAP blank = s.driver.Image(app.sourcePreview);

  s.DoubleClickSource({"Body", "Color", "broken.dds"});
  EXPECT_EQ(s.Status(), "  Cannot load Source Image: not a DDS file, or its header is cut short ");
  EXPECT_EQ(s.driver.Image(app.sourcePreview), blank);
  s.DoubleClickLibrary({"Body", "Color", "truncated.dds"});
  EXPECT_EQ(s.Status(), "  Cannot load Modification Image: DDS textures in format code 4294967295 are not supported ");
  EXPECT_EQ(s.driver.Image(app.modificationPreview), blank);

  // A good source afterwards still loads and shows.
  s.DoubleClickSource({"Body", "Color", "red.dds"});
  EXPECT_NE(s.driver.Image(app.sourcePreview), blank);
  ASSERT_TRUE(s.driver.ClickButton(app.previewButton));
  EXPECT_EQ(s.Status(), "  Ready ");
}

TEST(TintaraComposite, InstalledSourceComesFromTheCheckedSubSetAtTheIndex) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Body");
  s.PickType("Color");
  ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
  s.DoubleClickLibrary({"Body", "Color", "half_blue.dds"});

  // Raised by hand because GenerateComposite is called directly; without it the source already in
  // the store could be used again for the new index.
  app.reloadSource = true;
  // All three rows are checked, so index 2 is Torso and index 1 below is Legs. The second call
  // must replace the first result, which shows in both the colour and the size, 4 instead of 8.
  app.GenerateComposite(2);
  ExpectStoredImage(app, "Source", 8, INSTALLED_TORSO);
  ExpectStoredImage(app, "Final", 8, Over(INSTALLED_TORSO, HALF_BLUE));

  app.reloadSource = true;
  app.GenerateComposite(1);
  ExpectStoredImage(app, "Final", 4, Over(INSTALLED_LEGS, HALF_BLUE));
}

// Without a composite, the status line names the input that did not load and why.
TEST(TintaraComposite, ACompositeWithoutItsSourceNamesWhatWasWrongWithIt) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Body");
  s.PickType("Color");
  ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
  s.DoubleClickLibrary({"Body", "Color", "half_blue.dds"});
  std::vector<std::uint8_t> installed = s.folder.ReadBytes("Data/tex/body/Torso/torso.dds");
  ASSERT_GT(installed.size(), 128u);
  installed.resize(installed.size() - 1);
  s.folder.WriteBytes("Data/tex/body/Torso/torso.dds", installed);

  app.reloadSource = true;
  EXPECT_FALSE(app.GenerateComposite(2));
  EXPECT_EQ(s.Status().rfind("  Cannot load Source Image: the DDS file is cut short", 0), 0u) << s.Status();
}

TEST(TintaraComposite, InstalledSourceWithNothingCheckedShowsThePlaceholders) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Body");
  s.PickType("Color");
  platform::HBITMAP blank = s.driver.Image(app.sourcePreview);
  s.DoubleClickSource({"Body", "Color", "red.dds"});
  s.DoubleClickLibrary({"Body", "Color", "half_blue.dds"});
  // Puts real pictures into the previews first; otherwise finding the placeholders at the end
  // would prove nothing.
  ASSERT_TRUE(s.driver.ClickButton(app.previewButton));
  ASSERT_NE(s.driver.Image(app.destinationPreview), blank);

  ASSERT_TRUE(s.driver.ClickButton(app.useInstalledCheck));
  for (int row = 0; row < 3; ++row) ASSERT_TRUE(s.driver.TickListRow(app.subSetList, row, false));
  // Leaves just the texts of the second preview for the comparison below.
  s.statusHistory.clear();
  ASSERT_TRUE(s.driver.ClickButton(app.previewButton));
  // The red source shown earlier must go as well, since it is not the source in use once installed
  // textures are chosen.
  EXPECT_EQ(s.driver.Image(app.sourcePreview), blank);
  EXPECT_EQ(s.driver.Image(app.destinationPreview), blank);
  EXPECT_EQ(s.statusHistory, (Texts{"  Loading Modification Image... ", "  Ready ",
                                    "  No Sub Set selected, composite not generated. "}))
      << "the source load leaves the status line alone";
}

}  // namespace
}  // namespace tintara_test

#include "tintara/sets/texture_set_catalog.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;
using Names = std::vector<std::string>;

// Loads the catalogue from definition files written into a fresh working folder.
class CatalogTest : public ::testing::Test {
 protected:
  // Names are relative to SetDefs. The files must exist before LoadSetDefs runs, and the working
  // folder must be entered first because the catalogue looks for SetDefs relative to it.
  void Load(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, text] : files) folder.WriteText("SetDefs/" + name, text);
    WorkingFolder inside(folder.path());
    catalog.LoadSetDefs();
  }
  TempFolder folder;
  TextureSetCatalog catalog;
};

// Channel("Diffuse") describes the file f_Diffuse.dds of size 512. The extra XML lands inside the
// Channel element, which is how the flag elements get in.
std::string Channel(const std::string& name, const std::string& extra = "") {
  return "<Channel Name=\"" + name + "\"><FileName>f_" + name + "</FileName><FileFormat>dds</FileFormat>"
         "<Size>512</Size>" + extra + "</Channel>";
}

TEST_F(CatalogTest, DuplicateSetsAreListedTwiceAndAnsweredByTheFirst) {
  Load({{"a.xml",
         "<TextureSet Name=\"A\"><Path>first</Path><SubSet Name=\"S\">" + Channel("Diffuse") +
             "</SubSet></TextureSet>"
             "<TextureSet Name=\"A\"><Path>second</Path><SubSet Name=\"T\">" + Channel("Normal") +
             "</SubSet></TextureSet>"}});
  // The old entry shows that the call replaces the list instead of adding to it.
  Names names{"stale"};
  catalog.GetSetNames(names);
  EXPECT_EQ(names, (Names{"A", "A"}));
  EXPECT_EQ(catalog.SetCount(), 2);
  EXPECT_EQ(catalog.FindSet("A")->path, "first");
  catalog.GetChannelNames("A", names);
  EXPECT_EQ(names, (Names{"Diffuse"}));
  EXPECT_EQ(catalog.GetTexturePath("A", "Diffuse", "S"), "first\\S\\f_Diffuse.dds");
}

TEST_F(CatalogTest, ChannelsAreListedOnceInByteOrderAndALaterDuplicateReplacesTheEarlier) {
  Load({{"a.xml", "<TextureSet Name=\"A\"><Path>p</Path><SubSet Name=\"S\">" + Channel("Specular") +
                      Channel("Diffuse") + Channel("Normal") +
                      "<Channel Name=\"Diffuse\"><FileName>later</FileName><FileFormat>png</FileFormat>"
                      "<Size>64</Size></Channel></SubSet></TextureSet>"}});
  Names names;
  catalog.GetChannelNames("A", names);
  EXPECT_EQ(names, (Names{"Diffuse", "Normal", "Specular"}));
  // The later duplicate wins as a whole: file name, format and size all come from it. Duplicate
  // sets behave the other way round, with the first one answering.
  EXPECT_EQ(catalog.GetTexturePath("A", "Diffuse", "S"), "p\\S\\later.png");
  EXPECT_EQ(catalog.GetTextureSize("A", "Diffuse", "S"), 64);
}

TEST_F(CatalogTest, SubSetsAreListedByKeyOrderAndMatchedBySubstring) {
  Load({{"a.xml", "<TextureSet Name=\"A\"><Path>p</Path>"
                  "<SubSet Name=\"Zeta\">" + Channel("Normal") + "</SubSet>"
                  "<SubSet Name=\"Body\">" + Channel("Normal") + Channel("NormalDetail") + "</SubSet>"
                  "<SubSet Name=\"Alpha\">" + Channel("Normal") + "</SubSet>"
                  "<SubSet Name=\"WithNormalInside\">" + Channel("Color") + "</SubSet>"
                  "</TextureSet>"}});
  Names names;
  catalog.GetSubSetNames("A", "Normal", names);
  // This is the result of searching sorted keys of the form channel-subset for the text "Normal".
  // Color-WithNormalInside matches through its subset name and sorts first; Normal-Alpha,
  // Normal-Body and Normal-Zeta follow; NormalDetail-Body comes last because '-' sorts before 'D'.
  // Body therefore appears twice.
  EXPECT_EQ(names, (Names{"WithNormalInside", "Alpha", "Body", "Zeta", "Body"}));
  catalog.GetSubSetNames("A", "NormalDetail", names);
  EXPECT_EQ(names, (Names{"Body"}));
}

TEST_F(CatalogTest, AChannelNameWithADashSplitsAtItsFirstDash) {
  Load({{"a.xml", "<TextureSet Name=\"A\"><Path>p</Path><SubSet Name=\"C\">" + Channel("A-B") +
                      "</SubSet></TextureSet>"}});
  Names names;
  catalog.GetSubSetNames("A", "A-B", names);
  // Channel A-B in subset C has the key A-B-C. Cutting at the first dash leaves B-C as the subset
  // name, not C.
  EXPECT_EQ(names, (Names{"B-C"}));
}

TEST_F(CatalogTest, PixelFormatFollowsTheTwoFlags) {
  // Without flag elements a channel counts as uncompressed and without alpha. The values are read
  // as numbers, so " 7" switches compression on and "no" reads as 0.
  Load({{"a.xml", "<TextureSet Name=\"A\"><Path>p</Path><SubSet Name=\"S\">" + Channel("None") +
                      Channel("Dxt5", "<CompressTex>1</CompressTex><HasAlpha>1</HasAlpha>") +
                      Channel("Rgba", "<CompressTex>0</CompressTex><HasAlpha>1</HasAlpha>") +
                      Channel("Dxt1", "<CompressTex> 7</CompressTex><HasAlpha>no</HasAlpha>") +
                      "</SubSet></TextureSet>"}});
  const TextureSet* set = catalog.FindSet("A");
  ASSERT_NE(set, nullptr);
  const std::pair<const char*, const char*> cases[] = {
      {"None", "RGB"}, {"Dxt5", "DXT5"}, {"Rgba", "RGBA"}, {"Dxt1", "DXT1"}};
  for (const auto& [channel, format] : cases) EXPECT_EQ(set->GetPixelFormat(channel, "S"), format) << channel;
  // Compression is stored by its absence: a compressed channel has no bit for it, so Dxt5 carries
  // the alpha bit alone.
  EXPECT_EQ(set->FindFile("None", "S")->flags, CHANNEL_UNCOMPRESSED);
  EXPECT_EQ(set->FindFile("Dxt5", "S")->flags, CHANNEL_HAS_ALPHA);
}

TEST_F(CatalogTest, PathsSizesAndUnknownSets) {
  Load({{"a.xml", "<TextureSet Name=\"Empty\"><SubSet Name=\"S\">" + Channel("Diffuse") +
                      "</SubSet></TextureSet><TextureSet Name=\"B\"><Path>x\\y</Path><SubSet Name=\"S\">"
                      "<Channel Name=\"C\"><FileName>F</FileName><FileFormat>E</FileFormat>"
                      "<Size>  -12abc</Size></Channel></SubSet></TextureSet>"}});
  EXPECT_EQ(catalog.GetTexturePath("B", "C", "S"), "x\\y\\S\\F.E");
  // Reading skips the leading blanks, takes the sign and digits and stops at the first letter, so
  // "  -12abc" gives -12; negative sizes are not clamped.
  EXPECT_EQ(catalog.GetTextureSize("B", "C", "S"), -12);
  // A set without a Path still gets the separator, so its texture path starts with a backslash.
  EXPECT_EQ(catalog.GetTexturePath("Empty", "Diffuse", "S"), "\\S\\f_Diffuse.dds");
  EXPECT_EQ(catalog.GetTexturePath("Nope", "C", "S"), "");
  EXPECT_EQ(catalog.GetTextureSize("Nope", "C", "S"), 0);
  Names names{"stale"};
  catalog.GetChannelNames("Nope", names);
  EXPECT_TRUE(names.empty());
  names = {"stale"};
  catalog.GetSubSetNames("Nope", "C", names);
  EXPECT_TRUE(names.empty());
}

TEST_F(CatalogTest, BrokenFilesFoldersAndNamelessItemsAreSkipped) {
  // A folder whose name matches *.xml. It has to be made before Load, which reads the definitions
  // straight away.
  folder.MakeFolder("SetDefs/folder.xml");
  // Each nameless item takes only its own contents with it: the unnamed subset loses the channel
  // Lost, while Kept survives beside an unnamed channel. The file cut off inside Path contributes
  // no set at all.
  Load({{"broken.xml", "<TextureSet Name=\"Broken\"><Path>"},
        {"ok.xml", "<TextureSet><Path>nameless</Path></TextureSet>"
                   "<TextureSet Name=\"Ok\"><Path>p</Path><SubSet>" + Channel("Lost") + "</SubSet>"
                   "<SubSet Name=\"S\"><Channel><FileName>x</FileName></Channel>" + Channel("Kept") +
                   "</SubSet></TextureSet>"},
        {"other.txt", "<TextureSet Name=\"NotXml\"/>"}});
  Names names;
  catalog.GetSetNames(names);
  EXPECT_EQ(names, (Names{"Ok"}));
  catalog.GetChannelNames("Ok", names);
  EXPECT_EQ(names, (Names{"Kept"}));
}

// Files in the sorted listing order (upper-cased: one, Three, two, then \xC9t\xE9 named in code page
// 1252 bytes, whose É comes after the letters), sets in document order within each; a document
// without a declaration is in the code page too.
TEST_F(CatalogTest, SetsComeInListingOrderAcrossFilesAndDocumentOrderWithin) {
  Load({{"two.xml", "<TextureSet Name=\"Two\"/>"},
        {"\xC9t\xE9.xml", "<TextureSet Name=\"Caf\xE9\"/>"},
        {"one.xml", "<TextureSet Name=\"One\"/><TextureSet Name=\"OneB\"/>"},
        {"Three.xml", "<TextureSet Name=\"Three\"/>"}});
  Names names;
  catalog.GetSetNames(names);
  EXPECT_EQ(names, (Names{"One", "OneB", "Three", "Two", "Café"}));
}

TEST(CatalogWithoutFolder, StaysEmpty) {
  TempFolder folder;
  WorkingFolder inside(folder.path());
  TextureSetCatalog catalog;
  catalog.LoadSetDefs();
  EXPECT_EQ(catalog.SetCount(), 0);
  EXPECT_EQ(catalog.FindSet(""), nullptr);
}

}  // namespace

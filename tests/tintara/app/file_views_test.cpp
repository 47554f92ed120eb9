// The two folder trees, the tree path and the checked sub-sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "tests/tintara/app/tintara_session.h"

namespace tintara_test {
namespace {

using Texts = std::vector<std::string>;

// Two spaces of indent stand for one tree level. Folders and files share one order, so Tattoos and
// its child come between .hidden.dds and half_blue.dds. The Empty and .svn folders must be absent
// although both exist on disk.
TEST(TintaraFileViews, TreesShowEveryFileButNoDotOrEmptyFolders) {
  TintaraSession s;
  s.folder.WriteText("Library/Body/Color/notes.txt", "any extension is listed");
  s.folder.WriteText("Library/Body/Color/.hidden.dds", "dot files are listed");
  s.folder.WriteText("Library/Body/Color/.svn/entries", "dot folders are not");
  s.folder.MakeFolder("Library/Body/Color/Empty");
  ASSERT_TRUE(s.Start());
  s.PickSet("Body");
  s.PickType("Color");
  TextureApp& app = s.app();
  EXPECT_EQ(s.TreeTexts(app.libraryTree), (Texts{"Body", "  Color", "    .hidden.dds", "    Tattoos", "      wide.dds",
                                                 "    half_blue.dds", "    notes.txt"}));
  platform::HTREEITEM set = s.TreeItem(app.libraryTree, {"Body"});
  // The set, the type and the folder below them must all be open, so a file two levels down is
  // visible without a click.
  EXPECT_TRUE(s.driver.TreeItemExpanded(app.libraryTree, set));
  EXPECT_TRUE(s.driver.TreeItemExpanded(app.libraryTree, s.TreeItem(app.libraryTree, {"Body", "Color"})));
  EXPECT_TRUE(s.driver.TreeItemExpanded(app.libraryTree, s.TreeItem(app.libraryTree, {"Body", "Color", "Tattoos"})));
}

// Whether a tree is reported empty depends on what the walk counted, not on what is finally shown.
// Here the source tree has no files at all and still avoids the placeholder, while the library
// tree gets it.
TEST(TintaraFileViews, EmptyFoldersStillCountSoTheTreeIsNotReportedEmpty) {
  TintaraSession s;
  s.folder.MakeFolder("Source/Body/Normal/Empty");
  s.folder.MakeFolder("Source/Body/Normal/Nested/Deeper");
  s.folder.MakeFolder("Library/Body/Normal/.git/objects");
  ASSERT_TRUE(s.Start());
  s.PickSet("Body");
  s.PickType("Normal");
  TextureApp& app = s.app();
  // Empty is removed; Nested stays (its removed child counted) but shows nothing below it.
  EXPECT_EQ(s.TreeTexts(app.sourceTree), (Texts{"Body", "  Normal", "    Nested"}));
  EXPECT_TRUE(s.driver.TreeItemExpanded(app.sourceTree, s.TreeItem(app.sourceTree, {"Body", "Normal"})));
  // Only a dot folder: nothing counts.
  EXPECT_EQ(s.TreeTexts(app.libraryTree), (Texts{"No Files Found for This Set and Type"}));
}

TEST(TintaraFileViews, LinksBackUpTheTreeAreNotWalkedForEver) {
  TintaraSession s;
  s.folder.WriteText("Source/Body/Normal/Skin/skin_n.dds", "x");
  // Two links to ancestors in one folder used to multiply the walk until the kernel's link limit.
  std::filesystem::create_directory_symlink(".", s.folder.At("Source/Body/Normal/Skin/here"));
  // A relative link target is resolved from the folder that holds the link, so this one leads to
  // Normal and the one before it to Skin itself. Following either would reach Skin again.
  std::filesystem::create_directory_symlink("..", s.folder.At("Source/Body/Normal/Skin/up"));
  ASSERT_TRUE(s.Start());
  s.PickSet("Body");
  s.PickType("Normal");
  TextureApp& app = s.app();
  Texts shown = s.TreeTexts(app.sourceTree);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "      skin_n.dds"), 1) << "the file shows once, at its own place";
  // Body, Normal, Skin and the file make four, so the links themselves are not listed either.
  EXPECT_EQ(shown.size(), 4u);
}

// The placeholder is an ordinary tree item, so it can be selected and double-clicked like a file.
// The path it yields names nothing on disk, and the code that loads a picture has to cope with
// that.
TEST(TintaraFileViews, MissingFoldersShowTheNoFilesItemWhosePathIsItsText) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  s.PickSet("Head");
  s.PickType("Specular");
  TextureApp& app = s.app();
  EXPECT_EQ(s.TreeTexts(app.sourceTree), (Texts{"No Files Found for This Set and Type"}));
  EXPECT_EQ(s.TreeTexts(app.libraryTree), (Texts{"Head", "  Specular", "    VelquinHeadSpecBlend.psd"}));

  std::string path = "Source\\";
  // With no selection the call returns false and must leave the caller's prefix untouched, which
  // the next line checks.
  EXPECT_FALSE(app.GetSelectedTreePath(app.sourceTree, path)) << "nothing selected";
  EXPECT_EQ(path, "Source\\");
  ASSERT_TRUE(s.driver.SelectTreeItem(app.sourceTree, s.TreeItem(app.sourceTree, {"No Files Found for This Set and Type"})));
  // On success the item's path is appended to the text already in the string, so the caller
  // supplies the root folder first.
  EXPECT_TRUE(app.GetSelectedTreePath(app.sourceTree, path));
  EXPECT_EQ(path, "Source\\No Files Found for This Set and Type");

  // Loading it fails quietly: placeholder stays, status back at Ready.
  platform::HBITMAP blank = s.driver.Image(app.sourcePreview);
  ASSERT_TRUE(s.driver.DoubleClickTree(app.sourceTree, s.TreeItem(app.sourceTree, {"No Files Found for This Set and Type"})));
  // Comparing handles shows that the very same bitmap is still set, not merely one that looks
  // alike.
  EXPECT_EQ(s.driver.Image(app.sourcePreview), blank);
  EXPECT_EQ(s.Status(), "  Ready ");
}

TEST(TintaraFileViews, SelectedPathRunsFromTheSetDownToTheItem) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  s.PickSet("Body");
  s.PickType("Color");
  TextureApp& app = s.app();
  struct Case {
    Texts item;
    std::string path;
  } cases[] = {
      {{"Body", "Color", "Tattoos", "wide.dds"}, "Library\\Body\\Color\\Tattoos\\wide.dds"},
      {{"Body", "Color", "Tattoos"}, "Library\\Body\\Color\\Tattoos"},
      {{"Body"}, "Library\\Body"},
  };
  // The items are a file, a folder and the set itself, so the path is built for depths of four,
  // three and one. No separator follows the last name, even for a folder.
  for (const auto& c : cases) {
    ASSERT_TRUE(s.driver.SelectTreeItem(app.libraryTree, s.TreeItem(app.libraryTree, c.item))) << c.path;
    // The prefix is set again for each case because the call appends; a string kept from the case
    // before would grow.
    std::string path = "Library\\";
    EXPECT_TRUE(app.GetSelectedTreePath(app.libraryTree, path));
    EXPECT_EQ(path, c.path);
  }
}

// The tree lists each folder as Windows does, sorted upper-cased, whatever order the file system
// keeps; names on disk in code page 1252 bytes show as their characters and lead back to the file.
TEST(TintaraFileViews, TreesListSortedAndShowCodePageNamesAsText) {
  TintaraSession s;
  for (const char* name : {"\xE9t\xE9.dds", "Caf\xE9/x.dds", "b.dds", "A.dds"}) s.folder.WriteText("Source/Body/Color/Mixed/" + std::string(name), "x");
  ASSERT_TRUE(s.Start());
  s.PickSet("Body");
  s.PickType("Color");
  TextureApp& app = s.app();
  const platform::HTREEITEM mixed = s.TreeItem(app.sourceTree, {"Body", "Color", "Mixed"});
  Texts shown;
  for (platform::HTREEITEM item : s.driver.TreeChildren(app.sourceTree, mixed)) shown.push_back(s.driver.TreeItemText(app.sourceTree, item));
  EXPECT_EQ(shown, (Texts{"A.dds", "b.dds", "Café", "été.dds"}));

  for (const Texts& item : {Texts{"Body", "Color", "Mixed", "été.dds"}, Texts{"Body", "Color", "Mixed", "Café", "x.dds"}}) {
    ASSERT_TRUE(s.driver.SelectTreeItem(app.sourceTree, s.TreeItem(app.sourceTree, item))) << item.back();
    std::string path = "Source\\";
    ASSERT_TRUE(app.GetSelectedTreePath(app.sourceTree, path));
    EXPECT_TRUE(platform::FileExists(path)) << path;
  }
}

// The output list has two different zero results. With no rows in the control it is left as it
// was; with rows that are all cleared it is emptied. A caller that looks only at the list can see
// old names in the first case.
TEST(TintaraFileViews, CheckedSubSetsAreTheRowsNotCleared) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  Texts out{"left alone"};
  EXPECT_EQ(app.CollectCheckedSubSets(out), 0) << "an empty list";
  EXPECT_EQ(out, Texts{"left alone"});

  s.PickSet("Body");
  s.PickType("Color");
  // Rows start ticked once a set and type are picked, and the old content of the list is replaced,
  // not added to.
  EXPECT_EQ(app.CollectCheckedSubSets(out), 3);
  EXPECT_EQ(out, (Texts{"Arms", "Legs", "Torso"}));
  // Row 1 is Legs, so the remaining names keep their order with the gap closed.
  ASSERT_TRUE(s.driver.TickListRow(app.subSetList, 1, false));
  EXPECT_EQ(app.CollectCheckedSubSets(out), 2);
  EXPECT_EQ(out, (Texts{"Arms", "Torso"}));
  ASSERT_TRUE(s.driver.TickListRow(app.subSetList, 0, false));
  ASSERT_TRUE(s.driver.TickListRow(app.subSetList, 2, false));
  EXPECT_EQ(app.CollectCheckedSubSets(out), 0);
  EXPECT_TRUE(out.empty());
}

TEST(TintaraFileViews, AnEmptyCatalogueLeavesTheListsAtTheirPlaceholders) {
  TintaraSession s;
  // The file is well formed but its only element is not a TextureSet, so no set is added. Startup
  // must still succeed, leaving one prompt line in each combo box.
  s.folder.WriteText("SetDefs/Sets.xml", "<NotASet/>");
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  EXPECT_EQ(s.driver.ComboItems(app.setsList), Texts{"[1. Select Texture Set]"});
  EXPECT_EQ(s.driver.ComboItems(app.channelList), Texts{"[2. Select Texture Type]"});
}

}  // namespace
}  // namespace tintara_test

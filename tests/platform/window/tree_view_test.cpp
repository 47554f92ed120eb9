// Tree views: insertion order, parents, deletion, texts and the user's selections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/controls.h"
#include "platform/window/headless_driver.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateChild;
using window_tests::CreateRecordingWindow;
using window_tests::Log;
using window_tests::Messages;

namespace {

constexpr int kTreeId = 505;

// A tree with one branch, Body, Color, Tattoos, ink.dds, four items deep. Each item is inserted
// under the one declared before it, so the order of the members matters.
struct TreeFixture {
  HeadlessDriver driver;
  HWND main = CreateRecordingWindow();
  HWND tree = CreateChild(main, "SysTreeView32", "",
                          TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT,
                          250, 30, 300, 550, kTreeId);
  HTREEITEM body = treeview::InsertItem(tree, TVI_ROOT, TVI_LAST, "Body");
  HTREEITEM color = treeview::InsertItem(tree, body, TVI_LAST, "Color");
  HTREEITEM tattoos = treeview::InsertItem(tree, color, TVI_LAST, "Tattoos");
  HTREEITEM ink = treeview::InsertItem(tree, tattoos, TVI_LAST, "ink.dds");

  TreeFixture() { Log().clear(); }

  // Texts of the direct children in display order; a null parent stands for the top level.
  std::vector<std::string> Texts(HTREEITEM parent) const {
    std::vector<std::string> texts;
    for (HTREEITEM child : driver.TreeChildren(tree, parent)) {
      texts.push_back(driver.TreeItemText(tree, child));
    }
    return texts;
  }

  // The selected item's path, root first, read through the tree messages.
  std::string SelectedPath() const {
    std::vector<std::string> parts;
    // Climbs from the selected item until there is no parent, putting each text in front of those
    // found so far. With nothing selected the loop doesn't run and the path is empty.
    for (HTREEITEM at = treeview::GetSelection(tree); at; at = treeview::GetParent(tree, at)) {
      char text[256];
      // Marks a failed read, so that a comparison with an expected path fails visibly.
      if (!treeview::GetItemText(tree, at, text, sizeof text)) return "?";
      parts.insert(parts.begin(), text);
    }
    std::string path;
    // The separator goes in front of each part but the first, so the path neither starts nor ends
    // with one.
    for (const std::string& part : parts) path += (path.empty() ? "" : "\\") + part;
    return path;
  }
};

TEST(TreeItems, InsertLastFirstAndAtTheRootInOrder) {
  TreeFixture fixture;
  // Color already holds Tattoos, so TVI_LAST puts b.dds behind it and TVI_FIRST puts a.dds in
  // front.
  treeview::InsertItem(fixture.tree, fixture.color, TVI_LAST, "b.dds");
  treeview::InsertItem(fixture.tree, fixture.color, TVI_FIRST, "a.dds");
  // A null parent and TVI_ROOT both mean the top level, as the single list of three expected below
  // shows.
  treeview::InsertItem(fixture.tree, nullptr, TVI_LAST, "Head");
  treeview::InsertItem(fixture.tree, TVI_ROOT, TVI_FIRST, "No Files Found for This Set and Type");
  EXPECT_EQ(fixture.Texts(fixture.color), (std::vector<std::string>{"a.dds", "Tattoos", "b.dds"}));
  EXPECT_EQ(fixture.Texts(nullptr),
            (std::vector<std::string>{"No Files Found for This Set and Type", "Body", "Head"}));
  // The four items of the fixture plus the four inserted here.
  EXPECT_EQ(treeview::GetCount(fixture.tree), 8);
  // The value 1 was never handed out as an item, so the insert has to fail without adding
  // anything.
  EXPECT_EQ(treeview::InsertItem(fixture.tree, reinterpret_cast<HTREEITEM>(1), TVI_LAST, "x"),
            nullptr)
      << "an unknown parent";
}

TEST(TreeItems, ParentsTextsAndAProgrammaticSelectionGiveThePath) {
  TreeFixture fixture;
  EXPECT_EQ(treeview::GetSelection(fixture.tree), nullptr);
  // The item lies in a branch that nothing has opened yet, so the selection has to open it too.
  treeview::Select(fixture.tree, fixture.ink);
  EXPECT_EQ(fixture.SelectedPath(), "Body\\Color\\Tattoos\\ink.dds");
  EXPECT_TRUE(fixture.driver.TreeItemExpanded(fixture.tree, fixture.tattoos))
      << "selecting opens the item's parents";
  EXPECT_TRUE(Log().empty()) << "a programmatic selection notifies nobody";

  HTREEITEM head = treeview::InsertItem(fixture.tree, nullptr, TVI_LAST, "Head");
  // The root is the first item at the top level, and Head, added last, is reached as its sibling.
  EXPECT_EQ(treeview::GetRoot(fixture.tree), fixture.body);
  EXPECT_EQ(treeview::GetNextSibling(fixture.tree, fixture.body), head);
  EXPECT_EQ(treeview::GetNextSibling(fixture.tree, head), nullptr);
  EXPECT_EQ(treeview::GetChild(fixture.tree, fixture.body), fixture.color);
  EXPECT_EQ(treeview::GetChild(fixture.tree, fixture.ink), nullptr);
  // An item at the top level has null as its parent, which is what ends the climb in SelectedPath.
  EXPECT_EQ(treeview::GetParent(fixture.tree, fixture.body), nullptr);

  // Room for three characters and the terminator: "ink.dds" is cut to "ink", and the call still
  // counts as a success.
  char small[4];
  EXPECT_TRUE(treeview::GetItemText(fixture.tree, fixture.ink, small, sizeof small));
  EXPECT_STREQ(small, "ink");
  EXPECT_FALSE(treeview::GetItemText(fixture.tree, reinterpret_cast<HTREEITEM>(3), small, 4));
}

TEST(TreeItems, ExpandNeedsChildrenAndDeletionTakesChildrenAndTheCaret) {
  TreeFixture fixture;
  EXPECT_FALSE(treeview::Expand(fixture.tree, fixture.ink)) << "nothing to open";
  EXPECT_TRUE(treeview::Expand(fixture.tree, fixture.body));
  EXPECT_TRUE(fixture.driver.TreeItemExpanded(fixture.tree, fixture.body));
  // The first toggle closes the open item and the second opens it again, so that TVE_COLLAPSE has
  // something to close.
  EXPECT_TRUE(treeview::Expand(fixture.tree, fixture.body, TVE_TOGGLE));
  EXPECT_FALSE(fixture.driver.TreeItemExpanded(fixture.tree, fixture.body));
  EXPECT_TRUE(treeview::Expand(fixture.tree, fixture.body, TVE_TOGGLE));
  EXPECT_TRUE(treeview::Expand(fixture.tree, fixture.body, TVE_COLLAPSE));
  EXPECT_FALSE(fixture.driver.TreeItemExpanded(fixture.tree, fixture.body));

  // Selects an item inside the branch about to be deleted, to show that the selection goes with it
  // even though the deleted item is its parent.
  treeview::Select(fixture.tree, fixture.ink);
  EXPECT_TRUE(treeview::DeleteItem(fixture.tree, fixture.tattoos));
  EXPECT_EQ(treeview::GetSelection(fixture.tree), nullptr);
  // Deleting Tattoos also takes ink.dds, so Body and Color remain of the four.
  EXPECT_EQ(treeview::GetCount(fixture.tree), 2);
  EXPECT_TRUE(fixture.Texts(fixture.color).empty());
  // A handle to a deleted item reads as an empty text, so code that keeps handles has to drop them
  // after a deletion.
  EXPECT_EQ(fixture.driver.TreeItemText(fixture.tree, fixture.ink), "") << "gone with its parent";

  EXPECT_TRUE(treeview::DeleteAllItems(fixture.tree));
  EXPECT_EQ(treeview::GetCount(fixture.tree), 0);
  EXPECT_EQ(treeview::GetRoot(fixture.tree), nullptr);
  // Neither expanding, selecting nor deleting from the program notifies the parent.
  EXPECT_TRUE(Log().empty());
}

TEST(TreeUser, SelectingSendsSelChangedWithTheOldAndNewItem) {
  TreeFixture fixture;
  // Sets the old item of the change to come. As a programmatic selection it logs nothing, so the
  // two notes below belong to the user's action.
  treeview::Select(fixture.tree, fixture.color);
  ASSERT_TRUE(fixture.driver.SelectTreeItem(fixture.tree, fixture.ink));

  auto notes = Messages(WM_NOTIFY);
  ASSERT_EQ(notes.size(), 2u);
  // The parent is asked before the change and told after it. The recording window answers 0 by
  // default, which lets the change go ahead.
  EXPECT_EQ(notes[0].notifyCode, TVN_SELCHANGING);
  EXPECT_EQ(notes[1].notifyCode, TVN_SELCHANGED);
  // The id is the one given to CreateChild, and it lets a parent with several controls tell the
  // sender.
  EXPECT_EQ(notes[1].tree.hdr.idFrom, static_cast<UINT_PTR>(kTreeId));
  EXPECT_EQ(notes[1].tree.action, TVC_BYMOUSE);
  EXPECT_EQ(notes[1].tree.itemOld.hItem, fixture.color);
  EXPECT_EQ(notes[1].tree.itemNew.hItem, fixture.ink);
  EXPECT_EQ(fixture.driver.TreeSelection(fixture.tree), fixture.ink);
}

TEST(TreeUser, ADoubleClickSelectsFirstAndThenSendsDoubleClick) {
  TreeFixture fixture;
  ASSERT_TRUE(fixture.driver.DoubleClickTree(fixture.tree, fixture.ink));
  std::vector<int> codes;
  for (const auto& note : Messages(WM_NOTIFY)) codes.push_back(note.notifyCode);
  // The selection has already moved when NM_DBLCLK arrives, so a handler can ask the tree for the
  // current item.
  EXPECT_EQ(codes, (std::vector<int>{TVN_SELCHANGING, TVN_SELCHANGED, NM_DBLCLK}));

  Log().clear();
  // The item is already selected, so the second double click brings no selection messages and a
  // handler can't rely on them.
  ASSERT_TRUE(fixture.driver.DoubleClickTree(fixture.tree, fixture.ink));
  codes.clear();
  for (const auto& note : Messages(WM_NOTIFY)) codes.push_back(note.notifyCode);
  EXPECT_EQ(codes, (std::vector<int>{NM_DBLCLK})) << "the selection did not change this time";

  // An item the tree doesn't know can't be clicked, and the driver says so with false.
  EXPECT_FALSE(fixture.driver.DoubleClickTree(fixture.tree, reinterpret_cast<HTREEITEM>(9)));
  EnableWindow(fixture.tree, 0);
  EXPECT_FALSE(fixture.driver.SelectTreeItem(fixture.tree, fixture.body)) << "disabled";
}

TEST(TreeUser, FindTreeItemFollowsTextsFromTheRoot) {
  TreeFixture fixture;
  // Each text is looked up among the children of the item found before it, so the whole path is
  // needed.
  EXPECT_EQ(fixture.driver.FindTreeItem(fixture.tree, {"Body", "Color", "Tattoos", "ink.dds"}),
            fixture.ink);
  // The item exists, but two levels further down: leaving out Color and Tattoos gives null, not a
  // search through the branch.
  EXPECT_EQ(fixture.driver.FindTreeItem(fixture.tree, {"Body", "ink.dds"}), nullptr);
}

}  // namespace

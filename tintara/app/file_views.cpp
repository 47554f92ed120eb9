// The sets and types lists, the sub-set list with check boxes and the Source and Library trees.
#include <string>
#include <vector>

#include "platform/find_files.h"
#include "platform/folders.h"
#include "tintara/app/texture_app.h"
#include "tintara/image/image_store.h"

namespace {
// Fills the lists and trees from the catalog and from folders on disk, and reads the user's
// choices back out of them. A set leads to its types, and set and type together lead to the
// sub-sets and to the files in both trees. FillTree places set and type as nodes above the files,
// which lets GetSelectedTreePath rebuild a file's path by walking up from the selected item. Ticks
// are kept only in the list control, so CollectCheckedSubSets reads them anew on each call.
constexpr const char* NO_FILES = "No Files Found for This Set and Type";
}  // namespace

void TextureApp::FillSetsList() {
  if (!store || store->catalog.SetCount() == 0) return;
  std::vector<std::string> names;
  store->catalog.GetSetNames(names);
  for (const std::string& name : names) platform::combo::AddString(setsList, name.c_str());
}

void TextureApp::FillChannelList(const std::string& setName) {
  if (!store || store->catalog.SetCount() == 0) return;
  // Drops the types of the earlier set, which would otherwise stay above the new ones.
  ResetChannelList();
  std::vector<std::string> names;
  store->catalog.GetChannelNames(setName, names);
  for (const std::string& name : names) platform::combo::AddString(channelList, name.c_str());
}

void TextureApp::FillSubSetList(const std::string& setName, const std::string& channelName) {
  if (!store || store->catalog.SetCount() == 0) return;
  platform::listview::DeleteAllItems(subSetList);
  std::vector<std::string> names;
  store->catalog.GetSubSetNames(setName, channelName, names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    int row = platform::listview::InsertItem(subSetList, static_cast<int>(i), names[i].c_str());
    // State image 2 is the ticked box, so each sub-set starts out ticked: 2 shifted left by 12 is
    // 0x2000.
    platform::listview::SetItemState(subSetList, row, platform::INDEXTOSTATEIMAGEMASK(2), platform::LVIS_STATEIMAGEMASK);
  }
}

void TextureApp::ClearSubSetList() { platform::listview::DeleteAllItems(subSetList); }
void TextureApp::ClearSourceTree() { platform::treeview::DeleteAllItems(sourceTree); }
void TextureApp::ClearLibraryTree() { platform::treeview::DeleteAllItems(libraryTree); }

namespace {

// Holds what differs between the two trees, so that one function can fill both; viewName appears
// only in the log.
struct TreeFill {
  platform::HWND TextureApp::*control;
  const char* topFolder;
  const char* viewName;
};

constexpr TreeFill SOURCE_FILL{&TextureApp::sourceTree, "Source\\", "SOURCE"};
constexpr TreeFill LIBRARY_FILL{&TextureApp::libraryTree, "Library\\", "LIBRARY"};

// Adds to whatever the tree holds, so the caller has to clear it first, as OnCommand does.
void FillTree(TextureApp& app, const TreeFill& fill, const std::string& setName, const std::string& channelName) {
  platform::HWND tree = app.*fill.control;
  platform::HTREEITEM setItem = platform::treeview::InsertItem(tree, platform::TVI_ROOT, platform::TVI_LAST, setName.c_str());
  platform::treeview::Expand(tree, setItem);
  platform::HTREEITEM typeItem = platform::treeview::InsertItem(tree, setItem, platform::TVI_LAST, channelName.c_str());
  // For the source tree, set "A" and type "B" give Source\A\B.
  std::string folder = std::string(fill.topFolder) + setName + "\\" + channelName;
  app.log << "*** ADDING FILES TO " << fill.viewName << " VIEW ***" << std::endl;
  int count = app.AddDirectoryToTree(tree, folder, typeItem);
  app.log << "*** DONE ADDING (" << count << ") FILES TO " << fill.viewName << " VIEW ***" << std::endl;
  if (count != 0) {
    // An item can only be opened once it has children, so both levels are expanded after the files
    // are in.
    platform::treeview::Expand(tree, setItem);
    platform::treeview::Expand(tree, typeItem);
  } else {
    platform::treeview::DeleteAllItems(tree);
    platform::treeview::InsertItem(tree, platform::TVI_ROOT, platform::TVI_FIRST, NO_FILES);
  }
}

}  // namespace

void TextureApp::FillSourceTree(const std::string& setName, const std::string& channelName) {
  FillTree(*this, SOURCE_FILL, setName, channelName);
}

void TextureApp::FillLibraryTree(const std::string& setName, const std::string& channelName) {
  FillTree(*this, LIBRARY_FILL, setName, channelName);
}

int TextureApp::AddDirectoryToTree(platform::HWND tree, const std::string& folder, platform::HTREEITEM parent) {
  platform::FileSearch search;
  platform::FoundFile entry;
  platform::FindStatus status = search.First(folder + "\\*.*", entry);
  int count = 0;
  // A listing that fails part-way ends like one that reached its end: what was found stays.
  for (; status == platform::FindStatus::Found; status = search.Next(entry)) {
    // Leaves out "." and "..", which would make the walk circle, and with them any folder whose
    // name starts with a dot; files named that way are kept.
    if (entry.isFolder && !entry.name.empty() && entry.name[0] == '.') continue;
    // A folder's item is inserted before the folder is walked, because its contents need it as
    // their parent.
    platform::HTREEITEM item = platform::treeview::InsertItem(tree, parent, platform::TVI_LAST, entry.name.c_str());
    ++count;
    if (!entry.isFolder) continue;
    const std::string inner = folder + "\\" + entry.name;
    // A link back up the tree would be walked for ever; it is shown like an empty folder.
    int inside = platform::RevisitsAnAncestor(inner) ? 0 : AddDirectoryToTree(tree, inner, item);
    if (inside > 0) {
      platform::treeview::Expand(tree, item);
      // The folder was counted above already, so one with two files adds 3 in total.
      count += inside;
    } else {
      // An empty folder is not shown, but it still counts.
      platform::treeview::DeleteItem(tree, item);
    }
  }
  search.Close();
  return count;
}

// Appends to `out`, where callers have already put the top folder. Nothing is added until all the
// texts are read, so a false result, for no selection or an unreadable item, leaves `out` as it
// was.
bool TextureApp::GetSelectedTreePath(platform::HWND tree, std::string& out) {
  platform::HTREEITEM item = platform::treeview::GetSelection(tree);
  if (!item) return false;
  std::vector<std::string> texts;
  for (; item; item = platform::treeview::GetParent(tree, item)) {
    char text[256];
    if (!platform::treeview::GetItemText(tree, item, text, sizeof text)) return false;
    texts.push_back(text);
  }
  // The texts run from leaf to root, so they are read backwards: "x.dds", "B", "A" append
  // A\B\x.dds, with no backslash after the leaf at index 0. Testing before the decrement keeps the
  // unsigned index from wrapping inside the loop.
  for (std::size_t i = texts.size(); i-- > 0;) {
    out += texts[i];
    if (i != 0) out += "\\";
  }
  return true;
}

// Gives the ticked names in list order; the indexes taken by LoadSourceImage and GenerateComposite
// refer to this order. An empty list returns 0 without touching `out`, so callers should go by the
// result or pass a fresh vector.
int TextureApp::CollectCheckedSubSets(std::vector<std::string>& out) {
  int rows = platform::listview::GetItemCount(subSetList);
  if (rows == 0) return 0;
  out.clear();
  for (int i = 0; i < rows; ++i) {
    platform::UINT state = platform::listview::GetItemState(subSetList, i, platform::LVIS_STATEIMAGEMASK);
    // Shifting by 12 yields the state image index: 0x1000 gives 1, unticked and skipped, while
    // 0x2000 gives 2 and is kept.
    if (((state & platform::LVIS_STATEIMAGEMASK) >> 12) == 1) continue;
    char text[256];
    platform::listview::GetItemText(subSetList, i, 0, text, sizeof text);
    out.push_back(text);
  }
  return static_cast<int>(out.size());
}

#include "platform/find_files.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;

struct Listed {
  std::vector<std::string> names;
  std::vector<bool> folders;
  platform::FindStatus last;
};

Listed List(const std::string& pattern) {
  Listed out;
  platform::FileSearch search;
  platform::FoundFile entry;
  // The loop has no condition and ends through the return, on the first status that is not Found.
  // First delivers an entry just as Next does, so one body serves both.
  for (auto status = search.First(pattern, entry);; status = search.Next(entry)) {
    if (status != platform::FindStatus::Found) {
      out.last = status;
      return out;
    }
    out.names.push_back(entry.name);
    out.folders.push_back(entry.isFolder);
  }
}

std::vector<std::string> ReaddirOrder(const std::string& folder) {
  std::vector<std::string> names;
  // Call this only for a folder that exists: readdir needs an open stream.
  DIR* dir = opendir(folder.c_str());
  while (dirent* e = readdir(dir)) names.push_back(e->d_name);
  closedir(dir);
  return names;
}

// Each pair in the order NTFS lists it, and why.
TEST(ListsBefore, OrdersAsNtfsDoes) {
  struct Case {
    const char* earlier;
    const char* later;
    const char* why;
  } cases[] = {
      {"a.xml", "B.xml", "letters compare upper-cased"},
      {"apple.xml", "_old.xml", "'A' (0x41) comes before '_' (0x5F), though 'a' comes after it"},
      {"body", "body.xml", "a name that starts the other comes first"},
      {"body.xml", "body1.xml", "'.' before '1'"},
      {"body10.xml", "body2.xml", "digits are characters, not numbers"},
      {"F.xml", "\xC3\xA9.xml", "\xC3\xA9 upper-cases to U+00C9, after 'F'"},
      {"\xC3\x89.xml", "\xC3\xA9.xml", "equal upper-cased: by their bytes"},
      {"J.xml", "\xC4\xB1.xml", "dotless i does not become 'I'"},
      {"\xE5\xA4\xB4.xml", "\xE8\x83\xB8.xml", "\xE5\xA4\xB4 U+5934 before \xE8\x83\xB8 U+80F8"},
      {"\xE8\x83\xB8.xml", "\xE8\xBA\xAB.xml", "\xE8\x83\xB8 U+80F8 before \xE8\xBA\xAB U+8EAB: code units, not pinyin"},
      {"\xF0\x9F\x98\x80.xml", "\xEF\xBC\xA1.xml", "U+1F600 is the surrogates D83D DE00, before U+FF21"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(platform::ListsBefore(c.earlier, c.later)) << c.why;
    EXPECT_FALSE(platform::ListsBefore(c.later, c.earlier)) << c.why;
  }
  EXPECT_FALSE(platform::ListsBefore("same.xml", "same.xml"));
}

TEST(FileSearch, ListsSortedWhateverTheFileSystemsOrderWithFolderFlags) {
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  TempFolder tmp;
  // In listing order, as the listing names them; made in the reverse order, so that the file
  // system's own order differs. Names in 936 bytes are listed as text: as UTF-8 where they are
  // valid UTF-8 (CF B8, 细, is U+03F8), else decoded (D5 E2 is 这, U+8FD9).
  const std::vector<std::pair<std::string, std::string>> onDisk{
      {"a.xml", "a.xml"}, {"B.xml", "B.xml"}, {"body10.xml", "body10.xml"}, {"body2.xml", "body2.xml"},
      {"folder.xml", "folder.xml"}, {"m.Xml", "m.Xml"}, {"Z.XML", "Z.XML"}, {"_old.xml", "_old.xml"},
      {"\xC3\xA9.xml", "é.xml"}, {"\xCF\xB8.xml", "\u03F8.xml"}, {"\xE5\xA4\xB4.xml", "头.xml"},
      {"\xE8\x83\xB8.xml", "胸.xml"}, {"\xD5\xE2.xml", "这.xml"}};
  std::vector<std::string> sorted;
  for (const auto& [name, listed] : onDisk) sorted.push_back(listed);
  for (auto entry = onDisk.rbegin(); entry != onDisk.rend(); ++entry) {
    if (entry->first == "folder.xml") tmp.MakeFolder("Sets/" + entry->first);
    else tmp.WriteText("Sets/" + entry->first, "x");
  }
  for (const char* other : {"c.txt", "noext"}) tmp.WriteText("Sets/" + std::string(other), "x");
  WorkingFolder cwd(tmp.path());

  std::vector<std::string> readdir;
  for (const auto& name : ReaddirOrder(tmp.At("Sets")))
    if (platform::MatchesWildcard(name, "*.xml")) readdir.push_back(name);
  ASSERT_NE(readdir, sorted) << "the file system must list in another order for this test to tell";

  Listed xml = List("sets\\*.xml");
  EXPECT_EQ(xml.last, platform::FindStatus::End);
  EXPECT_EQ(xml.names, sorted);
  for (std::size_t i = 0; i < xml.names.size(); ++i) EXPECT_EQ(xml.folders[i], xml.names[i] == "folder.xml");

  Listed all = List("Sets\\*.*");
  ASSERT_EQ(all.names.size(), sorted.size() + 4) << "*.* lists everything, dot entries and names without a dot";
  EXPECT_EQ(all.names[0], ".");
  EXPECT_EQ(all.names[1], "..");
  EXPECT_TRUE(std::is_sorted(all.names.begin() + 2, all.names.end(), platform::ListsBefore));

  // Every name listed opens its entry again.
  for (const std::string& name : xml.names) {
    EXPECT_EQ(platform::FileExists("Sets\\" + name), name != "folder.xml") << name;
  }
  platform::SetAnsiCodePage(platform::CP_WESTERN);
}

TEST(FileSearch, DistinguishesAnEmptyResultFromAMissingFolder) {
  TempFolder tmp;
  tmp.WriteText("Sets/readme.txt", "x");
  WorkingFolder cwd(tmp.path());
  Listed none = List("Sets\\*.xml");
  EXPECT_TRUE(none.names.empty());
  EXPECT_EQ(none.last, platform::FindStatus::End);
  EXPECT_EQ(List("Missing\\*.xml").last, platform::FindStatus::Failed);
}

TEST(MatchesWildcard, FollowsWindowsRulesIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"Body.XML", "*.xml", true}, {"body.xml.bak", "*.xml", false}, {"noext", "*.*", true},
      {"a.b.c", "*.*", true},      {"abc", "a?c", true},             {"ac", "a?c", false},
      {"x.xml", "*", true},        {"readme", "*.txt", false},       {"aaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
  };
  // "*.*" also takes names without a dot. The long row of a's can never match, as it ends in b and
  // not in c; trying every split between the stars would take many steps to find that out.
  for (const auto& c : cases) EXPECT_EQ(platform::MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace

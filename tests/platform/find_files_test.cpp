/*
 * Checks FileSearch, which lists the entries of a folder that match a Windows pattern, and
 * MatchesWildcard, the matching rule by itself. List runs a search to its end and keeps names,
 * folder flags and the final status, which tells a finished listing (End) from a folder that is
 * not there (Failed). ReaddirOrder reads a folder directly, so that the search can be held to the
 * file system's own order.
 */
#include "platform/find_files.h"

#include <dirent.h>
#include <gtest/gtest.h>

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

TEST(FileSearch, ListsInTheFileSystemsOwnOrderWithFolderFlags) {
  TempFolder tmp;
  for (const char* name : {"b.xml", "A.XML", "c.txt", "z.xml", "m.Xml", "noext"}) tmp.WriteText("Sets/" + std::string(name), "x");
  tmp.MakeFolder("Sets/folder.xml");
  WorkingFolder cwd(tmp.path());

  std::vector<std::string> expected;
  for (const auto& name : ReaddirOrder(tmp.At("Sets")))
    if (platform::MatchesWildcard(name, "*.xml")) expected.push_back(name);
  // These are b.xml, A.XML, z.xml, m.Xml and folder.xml. The fixed count keeps a matcher that
  // refuses everything from passing with two empty lists.
  ASSERT_EQ(expected.size(), 5u);

  Listed xml = List("sets\\*.xml");
  EXPECT_EQ(xml.last, platform::FindStatus::End);
  EXPECT_EQ(xml.names, expected);
  for (std::size_t i = 0; i < xml.names.size(); ++i) EXPECT_EQ(xml.folders[i], xml.names[i] == "folder.xml");

  Listed all = List("Sets\\*.*");
  EXPECT_EQ(all.names, ReaddirOrder(tmp.At("Sets"))) << "*.* lists everything, dot entries and names without a dot";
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

#include "platform/working_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/folders.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::TakeWorkingFolderOption;
using test_support::TempFolder;
using test_support::WorkingFolder;
using Arguments = std::vector<std::string>;

TEST(WorkingFolderOption, IsTakenOutOfTheArgumentsInEveryForm) {
  struct Case {
    Arguments given;
    bool found;
    std::string folder;
    Arguments rest;
    std::string error;
  } cases[] = {
      {{}, false, "", {}, ""},
      {{"--build", "A"}, false, "", {"--build", "A"}, ""},
      {{"-C", "/x y", "--build", "A"}, true, "/x y", {"--build", "A"}, ""},
      {{"--build", "A", "--working-folder", "w"}, true, "w", {"--build", "A"}, ""},
      {{"--working-folder=/a/b"}, true, "/a/b", {}, ""},
      {{"-C", "one", "-C", "two"}, true, "two", {}, ""},
      {{"--build", "A", "-C"}, false, "", {"--build", "A"}, "-C needs a folder"},
      {{"--working-folder="}, true, "", {}, "--working-folder= needs a folder"},
  };
  for (auto& c : cases) {
    Arguments arguments = c.given;
    const auto option = TakeWorkingFolderOption(arguments);
    const std::string shown = ::testing::PrintToString(c.given);
    EXPECT_EQ(option.given, c.found) << shown;
    EXPECT_EQ(option.folder, c.folder) << shown;
    EXPECT_EQ(option.error, c.error) << shown;
    if (c.error.empty()) {
      EXPECT_EQ(arguments, c.rest) << shown;
    }
  }
}

TEST(WorkingFolder, AMissingFolderIsMadeAndLaidOutAndOneInUseIsLeftAlone) {
  TempFolder scratch;
  WorkingFolder restore(scratch.path());
  const platform::WorkingFolderLayout layout{{"Sets", "Data"}, "<Config/>\n"};
  std::string error;

  const std::string fresh = scratch.At("new/deep/folder");
  ASSERT_TRUE(platform::EnterWorkingFolder(fresh, layout, error)) << error;
  EXPECT_EQ(platform::GetCurrentFolder(), fresh);
  EXPECT_EQ(scratch.ReadText("new/deep/folder/Config.xml"), "<Config/>\n");
  scratch.WriteText("new/deep/folder/Sets/mine.xml", "kept");
  scratch.WriteText("new/deep/folder/Data/x.mrx", "kept");

  // A folder that holds anything is the user's: nothing is added or replaced.
  scratch.WriteText("used/Config.xml", "<Mine/>");
  ASSERT_TRUE(platform::EnterWorkingFolder(scratch.At("used"), layout, error)) << error;
  EXPECT_EQ(scratch.ReadText("used/Config.xml"), "<Mine/>");
  ASSERT_TRUE(platform::EnterWorkingFolder(fresh, layout, error)) << error;
  EXPECT_EQ(scratch.ReadText("new/deep/folder/Sets/mine.xml"), "kept");

  scratch.WriteText("a-file", "x");
  EXPECT_FALSE(platform::EnterWorkingFolder(scratch.At("a-file"), layout, error));
  EXPECT_NE(error.find(scratch.At("a-file")), std::string::npos) << error;
}

}  // namespace

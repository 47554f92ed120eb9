#include "platform/paths.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <utility>

#include "platform/text.h"
#include "platform/wine_prefix.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;

TEST(ResolvePath, FindsExistingComponentsWhateverTheirCaseAndKeepsNewOnes) {
  TempFolder tmp;
  tmp.WriteText("Data/Meshes/Body.nif", "x");
  // Names in the code page's bytes (1252), as archives made on Windows unpack.
  tmp.WriteText("Data/Caf\xe9/Ink.png", "x");
  WorkingFolder cwd(tmp.path());
  struct Case {
    const char* windows;
    const char* posix;
  } cases[] = {
      {"data\\meshes\\body.NIF", "Data/Meshes/Body.nif"},
      {".\\DATA\\\\meshes/body.nif", "Data/Meshes/Body.nif"},
      {"data\\NewFolder\\Out.nif", "Data/NewFolder/Out.nif"},
      {"data\\meshes\\", "Data/Meshes"},
      {".\\", "."},
      {"data\\café\\INK.png", "Data/Caf\xe9/Ink.png"},
      {"data\\CAFÉ\\New.png", "Data/Caf\xe9/New.png"},
      {"data\\Neué.png", "Data/Neu\xc3\xa9.png"},
      {"data\\café\\Körper\\New.png", "Data/Caf\xe9/K\xc3\xb6rper/New.png"},
  };
  for (const auto& c : cases) {
    std::string posix;
    ASSERT_TRUE(platform::ResolvePath(c.windows, posix)) << c.windows;
    EXPECT_EQ(posix, c.posix) << c.windows;
  }
}

// In code page 936 头 is CD B7, which is valid UTF-8 too: a name on disk in those bytes is still
// found from the text 头, and one in UTF-8 from the same text.
TEST(ResolvePath, FindsNamesOnDiskInTheCodePagesBytesEvenWhereTheyAreValidUtf8) {
  TempFolder tmp;
  tmp.WriteText("Set/\xCD\xB7.mrx", "x");
  tmp.WriteText("Set/\xE8\x83\xB8.mrx", "x");
  tmp.WriteText("Set/\xCF\xB8/\xD0\xA1.nif", "x");  // 细/小, both valid UTF-8 pairs
  WorkingFolder cwd(tmp.path());
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  const std::pair<const char*, const char*> cases[] = {
      {"set\\头.mrx", "Set/\xCD\xB7.mrx"},
      {"set\\胸.MRX", "Set/\xE8\x83\xB8.mrx"},
      {"Set\\细\\小.nif", "Set/\xCF\xB8/\xD0\xA1.nif"},
      {"Set\\细\\新.nif", "Set/\xCF\xB8/\xE6\x96\xB0.nif"},  // a new name is made in UTF-8
  };
  for (const auto& [windows, posix] : cases) {
    std::string resolved;
    ASSERT_TRUE(platform::ResolvePath(windows, resolved)) << windows;
    EXPECT_EQ(resolved, posix) << windows;
  }
  platform::SetAnsiCodePage(platform::CP_WESTERN);
}

TEST(ResolvePath, KeepsPosixAbsolutePathsAndMapsDriveLettersThroughThePrefix) {
  TempFolder tmp;
  tmp.WriteText("pfx/drive_c/Games/Skyrim/Data/readme.txt", "x");
  tmp.MakeFolder("pfx/dosdevices");
  // The target counts from pfx/dosdevices, so c: leads to pfx/drive_c.
  std::filesystem::create_directory_symlink("../drive_c", tmp.At("pfx/dosdevices/c:"));
  platform::OverrideWinePrefix(tmp.At("pfx"));

  std::string posix;
  ASSERT_TRUE(platform::ResolvePath("C:\\games\\SKYRIM\\Data\\README.txt", posix));
  // Both sides are made canonical because the resolved path may still run through the c: link and
  // then differ as text.
  EXPECT_EQ(std::filesystem::canonical(posix), std::filesystem::canonical(tmp.At("pfx/drive_c/Games/Skyrim/Data/readme.txt")));

  ASSERT_TRUE(platform::ResolvePath(tmp.At("pfx\\drive_c\\games"), posix));
  EXPECT_EQ(posix, tmp.At("pfx/drive_c/Games"));

  // This prefix has no link for z: or for Q:. z: still stands for the root of the file system,
  // while Q: cannot be resolved.
  ASSERT_TRUE(platform::ResolvePath("z:\\tmp", posix));
  EXPECT_EQ(posix, "/tmp");
  EXPECT_FALSE(platform::ResolvePath("Q:\\nowhere\\file.txt", posix));
  // The override would otherwise stay in force for the tests that follow in the same process.
  platform::OverrideWinePrefix("");
}

std::string Components(std::size_t length) {
  std::string path;
  while (path.size() < length) path += path.size() % 2 ? '\\' : 'a';
  path.resize(length);
  if (path.back() == '\\') path.back() = 'b';
  return path;
}

TEST(ResolvePath, RefusesAPathLongerThanTheSystemOpensAtOnce) {
  TempFolder tmp;
  tmp.MakeFolder("pfx/drive_c");
  platform::OverrideWinePrefix(tmp.At("pfx"));
  const struct {
    std::string windows;
    bool resolved;
  } cases[] = {
      {Components(PATH_MAX - 1), true},
      {Components(PATH_MAX), false},
      {Components(600000), false},
      {std::string(10 << 20, 'x'), false},
      // The drive's folder makes it longer than the system's limit.
      {"C:\\" + Components(PATH_MAX - 4), false},
  };
  for (const auto& c : cases) {
    std::string posix;
    EXPECT_EQ(platform::ResolvePath(c.windows, posix), c.resolved) << c.windows.size();
    if (c.resolved) {
      EXPECT_EQ(posix.size(), c.windows.size());
    }
  }
  platform::OverrideWinePrefix("");
}

// A leading separator stays below a root it is joined to; where there is none it starts at the top.
TEST(EscapesRoot, RefusesPathsThatLeaveTheRoot) {
  struct Case {
    const char* relative;
    bool escapes;
    bool startsWithSeparator;
  } cases[] = {
      {"meshes\\actors\\character\\", false, false},
      {"meshes/a..b/", false, false},
      {"", false, false},
      {"\\meshes\\actors\\", false, true},
      {"/meshes/", false, true},
      {"..\\..\\Windows\\", true, false},
      {"meshes\\..\\..\\x", true, false},
      {"meshes/../../x", true, false},
      {"\\..\\x", true, true},
      {"C:\\Windows\\", true, false},
      {"d:relative", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::EscapesRoot(c.relative), c.escapes) << c.relative;
    EXPECT_EQ(platform::StartsWithSeparator(c.relative), c.startsWithSeparator) << c.relative;
  }
}

}  // namespace

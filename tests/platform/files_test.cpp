#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/folders.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(SafeSave, ReplacesTheDestinationAndLeavesNoTemporaryFile) {
  TempFolder tmp;
  tmp.WriteText("Out/body_0.nif", "old contents");
  WorkingFolder cwd(tmp.path());
  // The other spelling has to find the existing Out/body_0.nif. A second file named BODY_0.nif
  // beside it would raise the count below to 2.
  ASSERT_TRUE(platform::SaveFileSafely("out\\BODY_0.nif", Bytes("new")));
  EXPECT_EQ(tmp.ReadText("Out/body_0.nif"), "new");
  // The empty braces make a default directory_iterator, which is the end iterator, so the distance
  // is the number of entries.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.At("Out")), {}), 1);

  std::vector<std::uint8_t> read;
  ASSERT_TRUE(platform::ReadWholeFile("OUT\\body_0.NIF", read));
  EXPECT_EQ(read, Bytes("new"));
  EXPECT_FALSE(platform::ReadWholeFile("Out", read)) << "a folder is not a file";
}

TEST(SafeSave, ALinkedDestinationKeepsItsLinkAndTheFileItPointsToGetsTheContent) {
  TempFolder tmp;
  tmp.WriteText("Staging/mod/body_0.nif", "old contents");
  tmp.MakeFolder("Data");
  std::filesystem::create_symlink(tmp.At("Staging/mod/body_0.nif"), tmp.At("Data/body_0.nif"));
  std::filesystem::create_symlink("../Staging/mod/relative.nif", tmp.At("Data/relative.nif"));
  tmp.WriteText("Staging/mod/relative.nif", "old");
  std::filesystem::create_symlink(tmp.At("Staging/gone.nif"), tmp.At("Data/dangling.nif"));

  for (const char* name : {"Data/body_0.nif", "Data/relative.nif"}) {
    ASSERT_TRUE(platform::SaveFileSafely(tmp.At(name), Bytes("new"), tmp.path())) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.At(name))) << name;
    EXPECT_EQ(tmp.ReadText(name), "new") << name;
  }
  EXPECT_EQ(tmp.ReadText("Staging/mod/body_0.nif"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.At("Staging/mod")), {}), 2);
  // A link to nothing is replaced by the file, as before.
  ASSERT_TRUE(platform::SaveFileSafely(tmp.At("Data/dangling.nif"), Bytes("new")));
  EXPECT_EQ(tmp.ReadText("Data/dangling.nif"), "new");
}

TEST(SafeSave, FollowsALinkOnlyWhileItStaysBelowTheRoot) {
  TempFolder tmp;
  tmp.WriteText("Data/mods/inside.nif", "old");
  tmp.WriteText("Staging/outside.nif", "old");
  tmp.MakeFolder("Data/meshes");
  std::filesystem::create_symlink("../mods/inside.nif", tmp.At("Data/meshes/inside.nif"));
  std::filesystem::create_symlink(tmp.At("Staging/outside.nif"), tmp.At("Data/meshes/outside.nif"));
  std::filesystem::create_directory_symlink(tmp.At("Staging"), tmp.At("Data/linked"));
  std::filesystem::create_directory_symlink(tmp.At("Data/mods"), tmp.At("Data/alias"));
  const struct {
    const char* name;
    std::string root;
    bool saved;
  } cases[] = {
      {"Data/meshes/inside.nif", tmp.At("Data"), true},
      {"Data/alias/inside.nif", tmp.At("Data"), true},
      {"Data/meshes/outside.nif", tmp.At("Data"), false},
      {"Data/linked/outside.nif", tmp.At("Data"), false},
      {"Data/linked/new.nif", tmp.At("Data"), false},
      // Without a root, the destination's own folder is the root.
      {"Data/meshes/inside.nif", "", false},
      {"Data/meshes/outside.nif", "", false},
      {"Data/alias/inside.nif", "", true},
  };
  for (const auto& c : cases) {
    platform::SafeFile file;
    const bool opened = file.Open(tmp.At(c.name), c.root);
    EXPECT_EQ(opened && file.Write("new", 3) && file.Commit(), c.saved) << c.name << " below " << c.root;
    EXPECT_EQ(file.outsideRoot, !c.saved) << c.name << " below " << c.root;
  }
  EXPECT_EQ(tmp.ReadText("Staging/outside.nif"), "old");
  EXPECT_FALSE(std::filesystem::exists(tmp.At("Staging/new.nif")));
  EXPECT_EQ(tmp.ReadText("Data/mods/inside.nif"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(tmp.At("Data/meshes/inside.nif")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.At("Staging")), {}), 1);
}

TEST(RealPathStaysBelow, FollowsLinksAsFarAsThePathExists) {
  TempFolder tmp;
  tmp.MakeFolder("Data/meshes");
  tmp.MakeFolder("Staging");
  std::filesystem::create_directory_symlink(tmp.At("Staging"), tmp.At("Data/linked"));
  std::filesystem::create_directory_symlink(tmp.At("Data/meshes"), tmp.At("Data/alias"));
  const struct {
    const char* path;
    const char* root;
    bool below;
  } cases[] = {
      {"Data/meshes/new/deeper", "Data", true},  {"Data/alias/new", "Data", true},
      {"Data/linked/new", "Data", false},        {"Data/new/../../x", "Data", false},
      {"Data/new", "Data/missing", false},       {"Data/missing/new", "Data/missing", true},
      {"Data", "Data", true},                    {"Staging", "Data", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::RealPathStaysBelow(tmp.At(c.path), tmp.At(c.root)), c.below) << c.path << " below " << c.root;
  }
}

// An interrupted save leaves its temporary file; the next save of that file removes it, and
// leaves everything else alone.
TEST(SafeSave, RemovesTheTemporariesAnInterruptedSaveOfTheFileLeft) {
  TempFolder tmp;
  const char* stale[] = {".body_0.nif.tmp-AbC123", ".body_0.nif.tmp-000000"};
  const char* kept[] = {".body_0.nif.tmp-AbC12", ".body_0.nif.tmp-AbC1234", ".body_1.nif.tmp-AbC123",
                        ".body_0.nif.tmp-Ab.123", "body_0.nif.tmp-AbC123"};
  for (const char* name : stale) tmp.WriteText(name, "half a mesh");
  for (const char* name : kept) tmp.WriteText(name, "someone else's");
  tmp.MakeFolder(".body_0.nif.tmp-Folder");
  ASSERT_TRUE(platform::SaveFileSafely(tmp.At("body_0.nif"), Bytes("new")));
  for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(tmp.At(name))) << name;
  for (const char* name : kept) EXPECT_EQ(tmp.ReadText(name), "someone else's") << name;
  EXPECT_TRUE(std::filesystem::is_directory(tmp.At(".body_0.nif.tmp-Folder")));
  EXPECT_EQ(tmp.ReadText("body_0.nif"), "new");
}

TEST(SavedFileKey, TwoPathsHaveOneKeyExactlyWhenASaveToEachWritesOneFile) {
  TempFolder tmp;
  tmp.WriteText("Data/Meshes/body_0.nif", "x");
  tmp.WriteText("Staging/hands_0.nif", "x");
  std::filesystem::create_symlink(tmp.At("Staging/hands_0.nif"), tmp.At("Data/Meshes/hands_0.nif"));
  std::filesystem::create_symlink(tmp.At("Data/Meshes"), tmp.At("Linked"));
  WorkingFolder cwd(tmp.path());
  struct Case {
    const char* one;
    const char* other;
    bool same;
  } cases[] = {
      {"Data\\Meshes\\body_0.nif", "data\\MESHES\\Body_0.NIF", true},        // an existing file, other case
      {"Data\\Meshes\\new_0.nif", "DATA\\meshes\\NEW_0.nif", true},          // a new file, other case
      {"Data\\Meshes\\body_0.nif", ".\\Linked\\body_0.nif", true},           // through a linked folder
      {"Data\\Meshes\\hands_0.nif", "Staging\\hands_0.nif", true},           // a linked file and its target
      {"Data\\Meshes\\body_0.nif", "Data\\Meshes\\body_1.nif", false},
      {"Data\\Meshes\\body_0.nif", "Staging\\body_0.nif", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SavedFileKey(c.one) == platform::SavedFileKey(c.other), c.same) << c.one << " " << c.other;
  }
}

TEST(ReadWholeFile, ReadsEveryByteWhateverSizeTheFileSystemReports) {
  TempFolder tmp;
  std::vector<std::uint8_t> big(200003);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  ASSERT_TRUE(platform::SaveFileSafely(tmp.At("big.bin"), big));
  ASSERT_TRUE(platform::SaveFileSafely(tmp.At("empty.bin"), std::vector<std::uint8_t>{}));

  std::vector<std::uint8_t> read{1, 2, 3};
  ASSERT_TRUE(platform::ReadWholeFile(tmp.At("empty.bin"), read));
  EXPECT_TRUE(read.empty());
  ASSERT_TRUE(platform::ReadWholeFile(tmp.At("big.bin"), read));
  EXPECT_EQ(read, big);
  // A buffer that held a longer file holds just the shorter one read after it.
  tmp.WriteText("short.bin", "short");
  ASSERT_TRUE(platform::ReadWholeFile(tmp.At("short.bin"), read));
  EXPECT_EQ(read, Bytes("short"));

  // Files of /proc report a size of 0 and still have contents.
  if (!std::filesystem::exists("/proc/self/status")) GTEST_SKIP() << "no /proc";
  ASSERT_TRUE(platform::ReadWholeFile("/proc/self/status", read));
  const std::string status(read.begin(), read.end());
  EXPECT_EQ(status.rfind("Name:", 0), 0u) << status.substr(0, 40);
  EXPECT_EQ(status.back(), '\n');
}

TEST(ReadWholeFile, TakesOnlyRegularFilesUpToTheirKindsLimit) {
  TempFolder tmp;
  tmp.WriteText("ten.bin", "0123456789");
  ASSERT_EQ(mkfifo(tmp.At("fifo").c_str(), 0600), 0);
  tmp.MakeFolder("links");
  std::filesystem::create_symlink(tmp.At("fifo"), tmp.At("links/fifo"));
  std::filesystem::create_symlink(tmp.At("ten.bin"), tmp.At("links/ten.bin"));
  std::filesystem::create_symlink("/dev/zero", tmp.At("links/zero"));
  std::filesystem::create_symlink("/dev/urandom", tmp.At("links/urandom"));

  std::vector<std::uint8_t> read;
  EXPECT_TRUE(platform::ReadWholeFile(tmp.At("links/ten.bin"), read, 10));
  EXPECT_EQ(read, Bytes("0123456789"));
  EXPECT_TRUE(platform::IsReadableFile(tmp.At("links/ten.bin"), 10));
  // None blocks (a FIFO without a writer) or streams without end (a device).
  const struct {
    const char* name;
    std::uint64_t limit;
  } refused[] = {{"ten.bin", 9},
                 {"fifo", platform::MAX_DATA_FILE_SIZE},
                 {"links/fifo", platform::MAX_DATA_FILE_SIZE},
                 {"links/zero", platform::MAX_DATA_FILE_SIZE},
                 {"links/urandom", platform::MAX_DATA_FILE_SIZE},
                 {"links", platform::MAX_DATA_FILE_SIZE}};
  for (const auto& c : refused) {
    read = Bytes("left over");
    EXPECT_FALSE(platform::ReadWholeFile(tmp.At(c.name), read, c.limit)) << c.name;
    EXPECT_TRUE(read.empty()) << c.name;
    EXPECT_FALSE(platform::IsReadableFile(tmp.At(c.name), c.limit)) << c.name;
  }
}

TEST(SafeSave, FailsIntoAMissingFolderOrOntoAFolder) {
  TempFolder tmp;
  tmp.MakeFolder("Existing");
  WorkingFolder cwd(tmp.path());
  EXPECT_FALSE(platform::SaveFileSafely("Missing\\file.bin", Bytes("x")));
  EXPECT_FALSE(platform::SaveFileSafely("Existing", Bytes("x")));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.At("Existing")));
}

// A file-size limit makes writes fail part-way, as a full disk does. Exits 0 when the save failed.
void SaveWithFullDisk(const std::string& path) {
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write fails with an error instead, and the save gets to report it.
  std::signal(SIGXFSZ, SIG_IGN);
  // The first 4096 bytes fit and the rest of the 1 MiB does not. An ordinary process cannot raise
  // its hard limit again, so this belongs in a child process only.
  rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::vector<std::uint8_t> big(1 << 20, 0xAB);
  platform::SafeFile file;
  bool opened = file.Open(path);
  bool wrote = file.Write(big.data(), big.size());
  bool committed = file.Commit();
  // Either Write or Commit may be the one that reports the failure, but a failed Open exits with
  // 1, since the limit was then never reached. _Exit runs no destructors, so the temporary file
  // has to be gone by the time Commit returns for the caller to count one entry.
  std::_Exit(opened && !(wrote && committed) ? 0 : 1);
}

TEST(SafeSave, AFullDiskLeavesTheOldFileIntact) {
  TempFolder tmp;
  tmp.WriteText("mesh.nif", "good mesh");
  EXPECT_EXIT(SaveWithFullDisk(tmp.At("mesh.nif")), testing::ExitedWithCode(0), "");
  EXPECT_EQ(tmp.ReadText("mesh.nif"), "good mesh");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
}

// Root writes anywhere, so the save runs as an unprivileged user. Exits 0 when it failed.
void SaveAsUnprivilegedUser(const std::string& path) {
  // Exit code 2 keeps a failed change of user apart from a failed save; the tests expect 0 and
  // would not pass by accident.
  if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
  std::_Exit(platform::SaveFileSafely(path, Bytes("new")) ? 1 : 0);
}

TEST(SafeSave, AReadOnlyFileIsNotReplaced) {
  TempFolder tmp;
  tmp.WriteText("mesh.nif", "good mesh");
  // Anyone may write to the folder, so renaming a new file over the old one would succeed. The
  // save has to heed the mode of the file itself in order to fail here.
  chmod(tmp.path().c_str(), 0777);
  chmod(tmp.At("mesh.nif").c_str(), 0444);
  EXPECT_EXIT(SaveAsUnprivilegedUser(tmp.At("mesh.nif")), testing::ExitedWithCode(0), "");
  EXPECT_EQ(tmp.ReadText("mesh.nif"), "good mesh");
}

TEST(SafeSave, AReadOnlyFolderFailsAndKeepsTheFile) {
  TempFolder tmp;
  tmp.WriteText("ro/mesh.nif", "good mesh");
  // The other user must be able to pass through the outer folder, so that the failure comes from
  // ro and not from the way to it.
  chmod(tmp.path().c_str(), 0755);
  // Comes after the file is written: without root rights nothing can be created in ro from here
  // on.
  chmod(tmp.At("ro").c_str(), 0555);
  EXPECT_EXIT(SaveAsUnprivilegedUser(tmp.At("ro/mesh.nif")), testing::ExitedWithCode(0), "");
  EXPECT_EQ(tmp.ReadText("ro/mesh.nif"), "good mesh");
}

TEST(Folders, CreatesEveryMissingParentAndReusesExistingOnesWhateverTheirCase) {
  TempFolder tmp;
  tmp.MakeFolder("Data/Textures");
  WorkingFolder cwd(tmp.path());
  // Data/Textures is reused and only actors and Character are new. The leading ".\" and the
  // trailing backslash add no folder.
  EXPECT_TRUE(platform::CreateFolderTree(".\\data\\TEXTURES\\actors\\Character\\"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.At("Data/Textures/actors/Character")));
  // Holds on a case-sensitive file system, where data and Data are two different names.
  EXPECT_FALSE(std::filesystem::exists(tmp.At("data")));
  EXPECT_TRUE(platform::CreateFolderTree("data\\textures"));

  tmp.WriteText("plainfile", "x");
  EXPECT_FALSE(platform::CreateFolderTree("plainfile\\below"));
  EXPECT_EQ(platform::GetCurrentFolder(), std::filesystem::current_path().string());
}

// A working folder named in the code page's bytes is handed out as text, and paths below it
// lead into it rather than to a new folder of that name in UTF-8.
TEST(Folders, AWorkingFolderNamedInTheCodePageIsText) {
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  TempFolder tmp;
  tmp.MakeFolder("\xD0\xD8");  // 胸
  WorkingFolder cwd(tmp.At("\xD0\xD8"));
  const std::string current = platform::GetCurrentFolder();
  EXPECT_EQ(current, platform::FileNameToUtf8(tmp.path()) + "/胸");
  EXPECT_TRUE(platform::CreateFolderTree(current + "\\GenerateOutput"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.At("\xD0\xD8/GenerateOutput")));
  EXPECT_FALSE(std::filesystem::exists(tmp.At("胸")));
  platform::SetAnsiCodePage(platform::CP_WESTERN);
}

TEST(Folders, RecognisesALinkBackUpTheTree) {
  TempFolder tmp;
  tmp.MakeFolder("Source/Body/Color");
  tmp.MakeFolder("Source/Other");
  // Seen from the folders that hold them, self leads to Color, up to Source, aside to
  // Source/Other, which is no ancestor of Color, and back to Source/Body.
  std::filesystem::create_directory_symlink(".", tmp.At("Source/Body/Color/self"));
  std::filesystem::create_directory_symlink("../..", tmp.At("Source/Body/Color/up"));
  std::filesystem::create_directory_symlink("../../Other", tmp.At("Source/Body/Color/aside"));
  std::filesystem::create_directory_symlink("../Body", tmp.At("Source/Other/back"));
  // Above the working folder: the whole file system, and the working folder inside it, would follow.
  std::filesystem::create_directory_symlink("/", tmp.At("Source/Other/root"));
  std::filesystem::create_directory_symlink("../../..", tmp.At("Source/Other/outside"));
  WorkingFolder cwd(tmp.path());
  struct Case {
    const char* folder;
    bool loops;
  } cases[] = {
      {"Source\\Body\\Color", false},          {"Source\\Body\\Color\\self", true},
      {"Source\\Body\\Color\\up", true},       {"source\\body\\color\\aside", false},
      {"Source\\Body\\Color\\aside\\back", true}, {".", false},
      {"Missing\\Folder", false},            {"Source\\Other\\root", true},
      {"Source\\Other\\outside", true},
  };
  // The folders passed on the way count, not just the parents of the final target: aside\back ends
  // in Source/Body, which the path already went through. A folder that does not exist is no loop.
  for (const auto& c : cases) EXPECT_EQ(platform::RevisitsAnAncestor(c.folder), c.loops) << c.folder;
}

}  // namespace

#include "tintara/image/isolated_decode.h"

#include <IL/il.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/dds_writer.h"
#include "tintara/image/decoded_stream.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"

namespace {

using image_fixtures::EncodeTga;
using image_fixtures::Pattern;
using test_support::TempFolder;

TEST(IsolatedDecode, TopDownAndBottomUpFilesGiveTheSamePixelsTopRowFirst) {
  TempFolder folder;
  const PixelBuffer original = Pattern(13, 7, 4, 1);
  folder.WriteBytes("down.tga", EncodeTga(original, false));
  folder.WriteBytes("up.tga", EncodeTga(original, true));
  for (const char* file : {"down.tga", "up.tga"}) {
    PixelBuffer decoded;
    ASSERT_TRUE(DecodeIsolated(folder.At(file), decoded)) << file;
    EXPECT_EQ(decoded.width, 13);
    EXPECT_EQ(decoded.height, 7);
    EXPECT_EQ(decoded.channels, 4);
    EXPECT_EQ(decoded.data, original.data) << file;
  }
}

TEST(IsolatedDecode, MissingUnknownAndRefusedFilesFail) {
  TempFolder folder;
  folder.WriteText("notes.txt", "not an image");
  folder.WriteBytes("garbage.png", std::vector<std::uint8_t>(100, 0x5A));
  // A DDS file keeps its four-character format code in bytes 84 to 87, so byte 87 is the digit at
  // its end.
  std::vector<std::uint8_t> dxt2 = EncodeDds(Pattern(8, 8, 4), DdsEncoding::Dxt5);
  dxt2[87] = '2';  // "DXT5" becomes "DXT2": premultiplied alpha the library would ignore
  folder.WriteBytes("premultiplied.dds", dxt2);
  for (const char* file : {"missing.png", "notes.txt", "garbage.png", "premultiplied.dds"}) {
    PixelBuffer decoded;
    EXPECT_FALSE(DecodeIsolated(folder.At(file), decoded)) << file;
    EXPECT_TRUE(decoded.data.empty()) << file;
  }
}

TEST(IsolatedDecode, AFileThatCrashesTheLibraryIsRefusedBeforeItAndWeLiveOn) {
  TempFolder folder;
  const std::vector<std::uint8_t> damaged = image_fixtures::DamagedDxt1();
  folder.WriteBytes("damaged.dds", damaged);

  // The file really does kill the library when nothing guards it.
  EXPECT_TRUE(image_fixtures::KillsTheLibrary(folder.At("damaged.dds")));

  const pid_t us = getpid();
  for (int attempt = 0; attempt < 3; ++attempt) {
    PixelBuffer decoded;
    std::string failure;
    EXPECT_FALSE(DecodeIsolated(folder.At("damaged.dds"), decoded, failure));
    EXPECT_NE(failure.find("cut short"), std::string::npos) << failure;
  }
  EXPECT_EQ(getpid(), us);
  // A sound file still decodes afterwards.
  folder.WriteBytes("sound.tga", EncodeTga(Pattern(4, 4, 4), false));
  PixelBuffer decoded;
  EXPECT_TRUE(DecodeIsolated(folder.At("sound.tga"), decoded));
}

// A program started with standard input and output closed gets the channel to the decoder as
// descriptors 0 and 1.
TEST(IsolatedDecode, DecodesWhenStartedWithStandardInputAndOutputClosed) {
  TempFolder folder;
  const PixelBuffer original = Pattern(5, 3, 4, 2);
  folder.WriteBytes("ink.tga", EncodeTga(original, false));
  // Asking for 10 or higher keeps the copies off descriptors 0 and 1, and close-on-exec keeps them
  // out of the decoder.
  const int savedInput = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 10);
  const int savedOutput = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 10);
  ASSERT_GE(savedInput, 0);
  ASSERT_GE(savedOutput, 0);
  close(STDIN_FILENO);
  close(STDOUT_FILENO);
  PixelBuffer decoded;
  const bool ok = DecodeIsolated(folder.At("ink.tga"), decoded);
  // Put the descriptors back before the expectations run, since a failure report needs standard
  // output; the result waits in ok until then.
  dup2(savedInput, STDIN_FILENO);
  dup2(savedOutput, STDOUT_FILENO);
  close(savedInput);
  close(savedOutput);
  EXPECT_TRUE(ok);
  EXPECT_EQ(decoded.data, original.data);
}

TEST(IsolatedDecode, TheDecoderProgramIsFound) {
  EXPECT_EQ(access(DecoderProgramPath().c_str(), X_OK), 0) << DecoderProgramPath();
}

// The pixels come in memory the decoder shared, of exactly their size, which nobody can change.
TEST(IsolatedDecode, PixelsComeInMemoryOfExactlyTheirSize) {
  TempFolder folder;
  const PixelBuffer original = Pattern(6, 5, 4, 4);
  folder.WriteBytes("ink.tga", EncodeTga(original, true));
  MappedPixels pixels;
  std::string failure;
  ASSERT_TRUE(DecodeIsolated(folder.At("ink.tga"), pixels, failure)) << failure;
  EXPECT_EQ(pixels.width, 6);
  EXPECT_EQ(pixels.height, 5);
  ASSERT_EQ(pixels.size, original.data.size());
  EXPECT_EQ(std::vector<std::uint8_t>(pixels.data, pixels.data + pixels.size), original.data);
  struct stat info {};
  ASSERT_EQ(fstat(pixels.file, &info), 0);
  EXPECT_EQ(info.st_size, static_cast<off_t>(pixels.size));
  for (off_t size : {off_t{0}, static_cast<off_t>(pixels.size) - 1, static_cast<off_t>(pixels.size) + 4096}) {
    EXPECT_NE(ftruncate(pixels.file, size), 0) << size;
  }
}

// Memory handed in (that of an image being replaced) takes the new pixels when it has their size.
TEST(IsolatedDecode, MemoryOfTheSameSizeIsUsedAgain) {
  TempFolder folder;
  const PixelBuffer first = Pattern(6, 5, 4, 1), second = Pattern(6, 5, 4, 2), wider = Pattern(7, 5, 4, 3);
  folder.WriteBytes("first.tga", EncodeTga(first, false));
  folder.WriteBytes("second.tga", EncodeTga(second, true));
  folder.WriteBytes("wider.tga", EncodeTga(wider, false));
  std::string failure;
  MappedPixels pixels;
  const auto memoryFile = [&] {
    struct stat info {};
    return fstat(pixels.file, &info) == 0 ? info.st_ino : 0;
  };
  ASSERT_TRUE(DecodeIsolated(folder.At("first.tga"), pixels, failure)) << failure;
  const std::uint8_t* memory = pixels.data;
  const ino_t file = memoryFile();
  ASSERT_TRUE(DecodeIsolated(folder.At("second.tga"), pixels, failure)) << failure;
  EXPECT_EQ(pixels.data, memory);
  EXPECT_EQ(memoryFile(), file);
  EXPECT_EQ(std::vector<std::uint8_t>(pixels.data, pixels.data + pixels.size), second.data);
  ASSERT_TRUE(DecodeIsolated(folder.At("wider.tga"), pixels, failure)) << failure;
  EXPECT_EQ(pixels.width, 7);
  EXPECT_NE(memoryFile(), file);
  EXPECT_EQ(std::vector<std::uint8_t>(pixels.data, pixels.data + pixels.size), wider.data);
  EXPECT_FALSE(DecodeIsolated(folder.At("missing.tga"), pixels, failure));
  EXPECT_EQ(pixels.data, nullptr) << "a failed decode gives the memory up";
}

// PNG written by the image library itself.
void WritePng(const std::string& path, const PixelBuffer& pixels) {
  InitImageLibrary();
  const std::uint32_t id = CreateBoundImage();
  WriteBoundPixels(pixels);
  ilEnable(IL_FILE_OVERWRITE);
  ASSERT_TRUE(ilSave(IL_PNG, path.c_str()));
  DeleteImage(id);
}

// The decoder asks for room as soon as the library knows the size; a file whose data then turns
// out damaged is still refused, with the reason.
TEST(IsolatedDecode, AFileThatFailsAfterItsSizeIsKnownIsRefusedWithTheReason) {
  TempFolder folder;
  const PixelBuffer original = Pattern(64, 48, 4, 5);
  WritePng(folder.At("sound.png"), original);
  PixelBuffer decoded;
  std::string failure;
  ASSERT_TRUE(DecodeIsolated(folder.At("sound.png"), decoded, failure)) << failure;
  EXPECT_EQ(decoded.data, original.data);

  std::vector<std::uint8_t> damaged = folder.ReadBytes("sound.png");
  const auto data = std::search(damaged.begin(), damaged.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(data, damaged.end());
  for (auto at = data + 8; at < data + 40; ++at) *at ^= 0x5A;
  folder.WriteBytes("damaged.png", damaged);
  EXPECT_FALSE(DecodeIsolated(folder.At("damaged.png"), decoded, failure));
  EXPECT_EQ(failure, "the PNG file is damaged (IDAT: invalid code lengths set)");
}

std::vector<pid_t> Children() {
  std::vector<pid_t> pids;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t child = 0; children >> child;) pids.push_back(child);
  }
  return pids;
}

// A process that has ended: gone, or not reaped yet.
bool Ended(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t name = stat.rfind(')');
  return name == std::string::npos || stat.compare(name, 3, ") Z") == 0;
}

// This process's children that run the decoder program started ahead, without a file.
std::vector<pid_t> WaitingDecoders() {
  std::vector<pid_t> waiting;
  for (pid_t child : Children()) {
    std::ifstream file("/proc/" + std::to_string(child) + "/cmdline");
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (line == DecoderProgramPath() + std::string(1, '\0')) waiting.push_back(child);
  }
  return waiting;
}

// Each file has a decoder of its own, started ahead while the one before decodes, and reaped later;
// one that died while waiting is replaced, and a forked copy of this process starts its own.
TEST(IsolatedDecode, EachFileHasADecoderOfItsOwnStartedAhead) {
  TempFolder folder;
  const PixelBuffer original = Pattern(9, 4, 4, 6);
  folder.WriteBytes("ink.tga", EncodeTga(original, false));
  PixelBuffer decoded;
  ASSERT_TRUE(DecodeIsolated(folder.At("ink.tga"), decoded));
  const std::vector<pid_t> first = WaitingDecoders();
  ASSERT_EQ(first.size(), 1u);
  // It waits under the decoder's limits.
  std::string limits;
  for (int wait = 0; wait < 500 && limits.find(std::to_string(DECODER_ADDRESS_SPACE)) == std::string::npos; ++wait) {
    std::ifstream file("/proc/" + std::to_string(first[0]) + "/limits");
    limits.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    usleep(10000);
  }
  EXPECT_NE(limits.find(std::to_string(DECODER_ADDRESS_SPACE)), std::string::npos) << limits;
  ASSERT_TRUE(DecodeIsolated(folder.At("ink.tga"), decoded));
  // The decoder that waited decoded the file and was let end. Until it has run to its end it still
  // shows the command line of a waiting one, which on a busy or single processor takes a while.
  for (int wait = 0; wait < 500 && !Ended(first[0]); ++wait) usleep(10000);
  EXPECT_TRUE(Ended(first[0]));
  const std::vector<pid_t> second = WaitingDecoders();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second, first);

  kill(second[0], SIGKILL);
  waitpid(second[0], nullptr, 0);
  decoded = PixelBuffer();
  ASSERT_TRUE(DecodeIsolated(folder.At("ink.tga"), decoded));
  EXPECT_EQ(decoded.data, original.data);
  const std::vector<pid_t> waiting = WaitingDecoders();
  ASSERT_EQ(waiting.size(), 1u);
  const std::vector<pid_t> children = Children();
  EXPECT_EQ(std::count(children.begin(), children.end(), first[0]), 0) << "an ended decoder is reaped";

  const pid_t copy = fork();
  if (copy == 0) {
    PixelBuffer inCopy;
    _exit(DecodeIsolated(folder.At("ink.tga"), inCopy) && inCopy.data == original.data ? 0 : 1);
  }
  int status = -1;
  waitpid(copy, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(WaitingDecoders(), waiting) << "the copy used a decoder of its own";
}

// Loads on several threads at once share the decoder started ahead without mixing files up.
TEST(IsolatedDecode, DecodesOnSeveralThreadsAtOnce) {
  TempFolder folder;
  std::vector<PixelBuffer> originals;
  for (int i = 0; i < 6; ++i) {
    originals.push_back(Pattern(8 + i, 5, 4, i));
    folder.WriteBytes("ink" + std::to_string(i) + ".tga", EncodeTga(originals.back(), i % 2 == 0));
  }
  std::vector<PixelBuffer> decoded(originals.size());
  std::vector<int> ok(originals.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < originals.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 5; ++round) ok[i] += DecodeIsolated(folder.At("ink" + std::to_string(i) + ".tga"), decoded[i]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < originals.size(); ++i) {
    EXPECT_EQ(ok[i], 5) << i;
    EXPECT_EQ(decoded[i].data, originals[i].data) << i;
  }
  // Those let end are gone once they have run to their end.
  for (int wait = 0; wait < 500 && WaitingDecoders().size() > 1; ++wait) usleep(10000);
  EXPECT_LE(WaitingDecoders().size(), 1u);
}

// The decoder runs under its limits: seen while it waits to hand over pixels nobody reads yet.
TEST(IsolatedDecode, TheDecoderRunsUnderItsLimits) {
  TempFolder folder;
  folder.WriteBytes("big.tga", EncodeTga(Pattern(512, 512, 4), false));
  const std::string program = DecoderProgramPath();
  const std::string file = folder.At("big.tga");
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), nullptr};
  int channel[2];
  ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  pid_t child = -1;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  std::string limits;
  for (int attempt = 0; attempt < 1000 && limits.empty(); ++attempt) {
    std::vector<std::uint8_t> bytes;
    const std::string proc = "/proc/" + std::to_string(child);
    if (platform::ReadWholeFile(proc + "/wchan", bytes) &&
        std::string(bytes.begin(), bytes.end()).find("pipe") != std::string::npos &&
        platform::ReadWholeFile(proc + "/limits", bytes)) {
      limits.assign(bytes.begin(), bytes.end());
    }
    usleep(10000);
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_FALSE(limits.empty()) << "the decoder was never seen waiting to write";
  auto line = [&](const char* name) {
    const std::size_t at = limits.find(name);
    return at == std::string::npos ? std::string() : limits.substr(at, limits.find('\n', at) - at);
  };
  EXPECT_NE(line("Max address space").find(std::to_string(3ull << 30)), std::string::npos) << limits;
  EXPECT_NE(line("Max cpu time").find("30"), std::string::npos) << limits;
  EXPECT_NE(line("Max core file size").find(" 0 "), std::string::npos) << limits;
}

}  // namespace

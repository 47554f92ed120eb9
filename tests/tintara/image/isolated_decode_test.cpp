#include "tintara/image/isolated_decode.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"
#include "tests/tintara/image/image_fixtures.h"
#include "tintara/image/dds_writer.h"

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
  const int savedInput = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 10);
  const int savedOutput = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 10);
  ASSERT_GE(savedInput, 0);
  ASSERT_GE(savedOutput, 0);
  close(STDIN_FILENO);
  close(STDOUT_FILENO);
  PixelBuffer decoded;
  const bool ok = DecodeIsolated(folder.At("ink.tga"), decoded);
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

}  // namespace

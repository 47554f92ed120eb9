#include "platform/text.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/keys.h"

namespace {

TEST(CodePageToUtf8, DecodesTheCodePageEvenWhereItsBytesAreValidUtf8) {
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  EXPECT_EQ(platform::CodePageToUtf8("\xC9\xED\xD0\xCE"), "身形");
  EXPECT_EQ(platform::CodePageToUtf8("\xCD\xB7"), "头") << "also the UTF-8 of U+0377";
  EXPECT_EQ(platform::CodePageToUtf8("plain ascii"), "plain ascii");
  EXPECT_EQ(platform::CodePageToUtf8("\xE9t\xE9", platform::CP_WESTERN), "été");
  EXPECT_EQ(platform::CodePageToUtf8("ok\xC9"), "ok\xEF\xBF\xBD") << "a cut-off double-byte character";
  platform::SetAnsiCodePage(platform::CP_WESTERN);
  EXPECT_EQ(platform::CodePageToUtf8("\x80"), "€");
}

TEST(Utf8ToCodePage, EncodesOrRefuses) {
  std::string bytes = "untouched";
  EXPECT_TRUE(platform::Utf8ToCodePage("头", bytes, platform::CP_CHINESE_SIMPLIFIED));
  EXPECT_EQ(bytes, "\xCD\xB7");
  bytes = "untouched";
  EXPECT_FALSE(platform::Utf8ToCodePage("头", bytes, platform::CP_WESTERN));
  EXPECT_FALSE(platform::Utf8ToCodePage("\xCD", bytes, platform::CP_WESTERN)) << "not UTF-8";
  EXPECT_EQ(bytes, "untouched");
}

// Each component of a name from the file system as it comes: UTF-8 where it is, else the code page.
TEST(FileNameToUtf8, TakesEachComponentAsTheFileSystemGivesIt) {
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  const std::pair<const char*, const char*> cases[] = {
      {"\xE5\xA4\xB4.mrx", "头.mrx"},
      {"\xCD\xB7.mrx", "\xCD\xB7.mrx"},  // valid UTF-8 (U+0377): taken as it is
      {"\xD0\xD8.mrx", "胸.mrx"},
      {"/home/\xE6\xA8\xA1/\xD0\xD8/x", "/home/模/胸/x"},
  };
  for (const auto& [onDisk, text] : cases) EXPECT_EQ(platform::FileNameToUtf8(onDisk), text) << text;
  platform::SetAnsiCodePage(platform::CP_WESTERN);
  EXPECT_EQ(platform::FileNameToUtf8("Caf\xE9"), "Café");
}

TEST(IsValidUtf8, RejectsOverlongAndSurrogateForms) {
  EXPECT_TRUE(platform::IsValidUtf8("\xF0\x9F\x98\x80"));
  // C0 AF would be a two-byte spelling of "/", ED A0 80 would be the surrogate U+D800, and E4 BD
  // lacks the last of its three bytes.
  EXPECT_FALSE(platform::IsValidUtf8("\xC0\xAF"));
  EXPECT_FALSE(platform::IsValidUtf8("\xED\xA0\x80"));
  EXPECT_FALSE(platform::IsValidUtf8("\xE4\xBD"));
}

TEST(KeyState, ReportsTheHighBitWhileAKeyIsDown) {
  EXPECT_EQ(platform::GetKeyState(platform::VK_CONTROL) & 0x8000, 0);
  platform::SetKeyDown(platform::VK_CONTROL, true);
  EXPECT_NE(platform::GetKeyState(platform::VK_CONTROL) & 0x8000, 0);
  platform::SetKeyDown(platform::VK_CONTROL, false);
  EXPECT_EQ(platform::GetKeyState(platform::VK_CONTROL) & 0x8000, 0);
}

}  // namespace

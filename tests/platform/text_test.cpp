/*
 * Checks three small services: turning code page bytes into UTF-8, judging whether bytes are
 * well-formed UTF-8, and reporting a key's state. The code page and key states are set by free
 * functions and outlive a test.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

TEST(ToUtf8, DecodesTheCodePageAndKeepsValidUtf8) {
  platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED);
  EXPECT_EQ(platform::ToUtf8("\xC9\xED\xD0\xCE"), "身形");
  EXPECT_EQ(platform::ToUtf8("身形"), "身形");
  EXPECT_EQ(platform::ToUtf8("plain ascii"), "plain ascii");
  EXPECT_EQ(platform::ToUtf8("\xE9t\xE9", platform::CP_WESTERN), "été");
  EXPECT_EQ(platform::ToUtf8("ok\xC9"), "ok\xEF\xBF\xBD") << "a cut-off double-byte character";
  platform::SetAnsiCodePage(platform::CP_WESTERN);
  EXPECT_EQ(platform::ToUtf8("\x80"), "€");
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

#pragma once
// Narrow strings are the programs' own: each program has one ANSI code page. Text is converted
// to UTF-8 only where it meets the display or the file system.
#include <string>

namespace platform {

constexpr int CP_CHINESE_SIMPLIFIED = 936;
constexpr int CP_WESTERN = 1252;

// The program's ANSI code page (morphane 936, tintara 1252); 1252 until set.
void SetAnsiCodePage(int codePage);
int GetAnsiCodePage();

bool IsValidUtf8(const std::string& text);

// Valid UTF-8 is returned as it is; anything else is decoded from the code page
// (the program's own when codePage is 0). Undecodable bytes become U+FFFD.
std::string ToUtf8(const std::string& text, int codePage = 0);

}  // namespace platform

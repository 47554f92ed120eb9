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

// UTF-8 text in the code page (the program's own when codePage is 0), as Win32's narrow functions
// hand it out. False, with narrow untouched, when the text is not UTF-8 or a character has no
// form in the code page.
bool FromUtf8(const std::string& utf8, std::string& narrow, int codePage = 0);

}  // namespace platform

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

// UTF-8 text as UTF-16 code units, each upper-cased the way NTFS's case table does it: a unit of
// the Basic Multilingual Plane becomes its simple Unicode upper case when that is one unit too,
// except that no other letter becomes an ASCII one (dotless i and long s stay as they are);
// surrogates, and so every character beyond that plane, stay as they are. Bytes that are not
// UTF-8 count as U+FFFD.
std::u16string UpperCaseUnits(const std::string& utf8);

}  // namespace platform

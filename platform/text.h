#pragma once
// Text inside the programs is UTF-8, whatever encoding it came in. Its encoding is decided by
// where it comes from, never guessed from its bytes (in code page 936 many common characters are
// valid UTF-8 byte pairs: 头 is CD B7): an XML document by its byte-order mark or declaration
// (xml_encoding.h), else the program's ANSI code page; a name from a folder listing as the file
// system gives it; registry values from Wine's Unicode escapes; the command line and the display
// in UTF-8. Each program has one ANSI code page, the encoding of its texts that carry no mark.
#include <string>

namespace platform {

constexpr int CP_CHINESE_SIMPLIFIED = 936;
constexpr int CP_WESTERN = 1252;

// The program's ANSI code page (morphane 936, tintara 1252); 1252 until set.
void SetAnsiCodePage(int codePage);
int GetAnsiCodePage();

// The name iconv knows the code page by (the program's own when codePage is 0).
const char* CodePageEncoding(int codePage = 0);

bool IsValidUtf8(const std::string& text);
bool IsAscii(const std::string& text);

// Text in the code page (the program's own when codePage is 0) as UTF-8. Bytes that decode to
// nothing there become U+FFFD.
std::string CodePageToUtf8(const std::string& bytes, int codePage = 0);

// UTF-8 text in the code page (the program's own when codePage is 0). False, with bytes
// untouched, when the text is not UTF-8 or a character has no form in the code page.
bool Utf8ToCodePage(const std::string& utf8, std::string& bytes, int codePage = 0);

// Bytes in the encoding iconv knows by `encoding` as UTF-8, undecodable bytes as U+FFFD. False
// when there is no such encoding.
bool DecodeFrom(const char* encoding, const std::string& bytes, std::string& utf8);

// A file name, or a POSIX path, as the file system gives it, as text: each component is taken as
// UTF-8 where it is valid UTF-8, else as the code page's bytes (archives made on Windows unpack so).
std::string FileNameToUtf8(const std::string& name);

// UTF-8 text as UTF-16 code units, each upper-cased the way NTFS's case table does it: a unit of
// the Basic Multilingual Plane becomes its simple Unicode upper case when that is one unit too,
// except that no other letter becomes an ASCII one (dotless i and long s stay as they are);
// surrogates, and so every character beyond that plane, stay as they are. Bytes that are not
// UTF-8 count as U+FFFD.
std::u16string UpperCaseUnits(const std::string& utf8);

}  // namespace platform

/*
 * Converts narrow strings between the program's code page, held in one global, and UTF-8 through
 * iconv. Both directions check for valid UTF-8 first: ToUtf8 returns such text as it is, while
 * FromUtf8 refuses anything else. They share Convert, which replaces bad bytes for ToUtf8 and
 * stops at the first failure for FromUtf8.
 */
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {
int ansiCodePage = CP_WESTERN;

const char* IconvName(int codePage) {
  switch (codePage) {
    case CP_CHINESE_SIMPLIFIED: return "CP936";
    case CP_WESTERN: return "CP1252";
    default: return nullptr;
  }
}

void AppendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

// A code page without an iconv name falls back to CP_WESTERN, so the result is never null.
const char* CodePageName(int codePage) {
  const char* name = IconvName(codePage == 0 ? ansiCodePage : codePage);
  return name ? name : IconvName(CP_WESTERN);
}

// Converts between encodings. A byte that cannot be converted (or is cut off) becomes a
// replacement character when `replaceInvalid`, and otherwise ends the conversion with false.
bool Convert(const char* to, const char* from, const std::string& text, bool replaceInvalid, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  out.reserve(text.size() * 2);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[256];
  bool whole = true;
  while (inLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    // E2BIG only means the buffer is full: iconv has already advanced `in`, so the next round
    // continues there with the buffer emptied.
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (!replaceInvalid) {
      whole = false;
      break;
    }
    AppendReplacement(out);
    // Skips a single byte and resets the converter's state, so decoding restarts at the very next
    // byte.
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return whole;
}
}  // namespace

void SetAnsiCodePage(int codePage) { ansiCodePage = codePage; }
int GetAnsiCodePage() { return ansiCodePage; }

bool IsValidUtf8(const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = s[i];
    std::size_t len;
    unsigned int cp;
    if (c < 0x80) { ++i; continue; }
    // The lead byte gives the length and the top bits. E2 82 AC has length 3 and starts with cp =
    // 2; the two trailing bytes make it 0x82, then 0x20AC.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return false;
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::string ToUtf8(const std::string& text, int codePage) {
  if (IsValidUtf8(text)) return text;
  std::string out;
  return Convert("UTF-8", CodePageName(codePage), text, true, out) ? out : text;
}

bool FromUtf8(const std::string& utf8, std::string& narrow, int codePage) {
  // Converting into a local keeps `narrow` unchanged on failure and lets a caller pass the same
  // string for both parameters.
  std::string out;
  if (!IsValidUtf8(utf8) || !Convert(CodePageName(codePage), "UTF-8", utf8, false, out)) return false;
  narrow = std::move(out);
  return true;
}

}  // namespace platform

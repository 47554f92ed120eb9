#include "platform/text.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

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

constexpr char32_t INVALID = 0xFFFFFFFF;

// The character starting at `i`, which moves past it; INVALID (moving one byte) where the bytes
// are no UTF-8: overlong forms, surrogates and values past U+10FFFF are not.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char c = s[i];
  std::size_t len;
  char32_t cp;
  if (c < 0x80) { ++i; return c; }
  if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
  else { ++i; return INVALID; }
  if (i + len > text.size()) { ++i; return INVALID; }
  for (std::size_t k = 1; k < len; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) { ++i; return INVALID; }
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return INVALID;
  }
  i += len;
  return cp;
}

char16_t UpperCaseUnit(char16_t unit) {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
  if (unit < 0x80) return unit >= 'a' && unit <= 'z' ? static_cast<char16_t>(unit - 'a' + 'A') : unit;
  if (!unicode) return unit;
  const wint_t upper = towupper_l(unit, unicode);
  return upper < 0x80 || upper > 0xFFFF ? unit : static_cast<char16_t>(upper);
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

const char* CodePageEncoding(int codePage) {
  const char* name = IconvName(codePage == 0 ? ansiCodePage : codePage);
  return name ? name : IconvName(CP_WESTERN);
}

bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    if (NextCodePoint(text, i) == INVALID) return false;
  }
  return true;
}

bool IsAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string CodePageToUtf8(const std::string& bytes, int codePage) {
  if (IsAscii(bytes)) return bytes;  // both code pages keep ASCII as it is
  std::string out;
  DecodeFrom(CodePageEncoding(codePage), bytes, out);
  return out;
}

bool Utf8ToCodePage(const std::string& utf8, std::string& bytes, int codePage) {
  std::string out;
  if (!IsValidUtf8(utf8) || !Convert(CodePageEncoding(codePage), "UTF-8", utf8, false, out)) return false;
  bytes = std::move(out);
  return true;
}

bool DecodeFrom(const char* encoding, const std::string& bytes, std::string& utf8) {
  std::string out;
  if (!Convert("UTF-8", encoding, bytes, true, out)) return false;
  utf8 = std::move(out);
  return true;
}

std::string FileNameToUtf8(const std::string& name) {
  if (IsValidUtf8(name)) return name;
  std::string text;
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    const std::string component = name.substr(start, slash - start);
    text += IsValidUtf8(component) ? component : CodePageToUtf8(component);
    if (slash < name.size()) text += '/';
    start = slash + 1;
  }
  return text;
}

std::u16string UpperCaseUnits(const std::string& utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp == INVALID) cp = 0xFFFD;
    if (cp >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      units += UpperCaseUnit(static_cast<char16_t>(cp));
    }
  }
  return units;
}

}  // namespace platform

#include "platform/xml_depth.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The reader takes every byte from 127 up as a letter.
bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 127 ? std::isalpha(byte) != 0 : true;
}

bool IsNameByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const bool letterOrDigit = byte < 127 ? std::isalnum(byte) != 0 : true;
  return letterOrDigit || c == '_' || c == '-' || c == '.' || c == ':';
}

bool StartsWith(const char* p, const char* prefix) { return std::strncmp(p, prefix, std::strlen(prefix)) == 0; }

bool StartsWithIgnoringCase(const char* p, const char* prefix) {
  for (; *prefix; ++p, ++prefix) {
    if (!*p || std::tolower(static_cast<unsigned char>(*p)) != *prefix) return false;
  }
  return true;
}

// The number of bytes the reader takes as one character from a UTF-8 lead byte.
int Utf8Length(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 1;
}

class DepthWalk {
 public:
  DepthWalk(const char* text, bool utf8, bool utf8AfterDeclaration)
      : p(text), utf8(utf8), utf8AfterDeclaration(utf8AfterDeclaration) {}

  // Walks until the reader would stop, successfully or not, or the depth passes `stopAt`.
  int Deepest(int stopAt) {
    int depth = 0;
    int deepest = 0;
    bool declarationSeen = false;
    for (;;) {
      SkipSpace();
      if (!*p) return deepest;
      if (*p != '<') {
        // The document's level holds nothing but markup; inside an element, text runs to a '<'.
        if (depth == 0 || !Text()) return deepest;
        continue;
      }
      if (depth > 0 && p[1] == '/') {
        p += 2;
        while (IsNameByte(*p)) ++p;
        SkipSpace();
        if (*p != '>') return deepest;
        ++p;
        --depth;
        continue;
      }
      bool opened = false;
      if (StartsWithIgnoringCase(p, "<?xml")) {
        if (!Declaration()) return deepest;
        // Only the first declaration of the document's level decides the encoding.
        if (depth == 0 && !declarationSeen) {
          declarationSeen = true;
          if (utf8AfterDeclaration) utf8 = true;
        }
      } else if (StartsWith(p, "<!--")) {
        if (!SkipPast(p + 4, "-->")) return deepest;
      } else if (StartsWith(p, "<![CDATA[")) {
        if (!SkipPast(p + 9, "]]>")) return deepest;
      } else if (p[1] != '!' && (IsLetter(p[1]) || p[1] == '_')) {
        // The element counts from its start: the reader has descended into it by then.
        deepest = std::max(deepest, depth + 1);
        if (deepest > stopAt) return deepest;
        if (!StartTag(opened)) return deepest;
      } else {
        if (!SkipPast(p + 1, ">")) return deepest;
      }
      if (opened) ++depth;
    }
  }

 private:
  const char* p;
  bool utf8;
  bool utf8AfterDeclaration;

  void SkipSpace() {
    for (;;) {
      const auto* u = reinterpret_cast<const unsigned char*>(p);
      // In UTF-8 the reader also passes over byte-order marks and the two non-characters.
      if (utf8 && u[0] == 0xEF && ((u[1] == 0xBB && u[2] == 0xBF) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF)))) {
        p += 3;
      } else if (*p && IsSpace(*p)) {
        ++p;
      } else {
        return;
      }
    }
  }

  bool SkipPast(const char* from, const char* end) {
    const char* found = std::strstr(from, end);
    if (!found) return false;
    p = found + std::strlen(end);
    return true;
  }

  // A character reference runs from "&#x" (or "&#") to the first ';', as long as the digits
  // just before the ';' back to the last 'x' (or '#') are hex (or decimal) digits.
  const char* Entity(const char* at) {
    static const char* const NAMED[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    if (at[1] == '#' && at[2]) {
      const bool hex = at[2] == 'x';
      if (hex && !at[3]) return nullptr;
      const char* semicolon = std::strchr(at + (hex ? 3 : 2), ';');
      if (!semicolon) return nullptr;
      for (const char* q = semicolon - 1; *q != (hex ? 'x' : '#'); --q) {
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(*q)) : std::isdigit(static_cast<unsigned char>(*q)))) {
          return nullptr;
        }
      }
      return semicolon + 1;
    }
    for (const char* name : NAMED) {
      if (StartsWith(at, name)) return at + std::strlen(name);
    }
    return at + 1;
  }

  // One character of text or of a quoted value, as the reader steps over it.
  const char* Character(const char* at) {
    const int length = utf8 ? Utf8Length(*at) : 1;
    if (length > 1) return at + length;
    return *at == '&' ? Entity(at) : at + 1;
  }

  // Text up to the '<' that ends it; the reader also stops on a '<' that ends the file.
  bool Text() {
    while (*p && *p != '<') {
      p = Character(p);
      if (!p) return false;
    }
    return *p && p[1];
  }

  // Past the closing quote of a value, or false where the reader gives up.
  bool Quoted(char quote) {
    ++p;
    while (*p && *p != quote) {
      p = Character(p);
      if (!p) return false;
    }
    if (!*p) return false;
    ++p;
    return *p != 0;
  }

  bool Attribute() {
    SkipSpace();
    if (!(IsLetter(*p) || *p == '_')) return false;
    while (IsNameByte(*p)) ++p;
    SkipSpace();
    if (*p != '=') return false;
    ++p;
    SkipSpace();
    if (!*p) return false;
    if (*p == '"' || *p == '\'') return Quoted(*p);
    for (; *p && !IsSpace(*p) && *p != '/' && *p != '>'; ++p) {
      if (*p == '"' || *p == '\'') return false;
    }
    return *p != 0;
  }

  bool StartTag(bool& opened) {
    ++p;
    SkipSpace();
    while (IsNameByte(*p)) ++p;
    for (;;) {
      SkipSpace();
      if (!*p) return false;
      if (*p == '/') {
        if (p[1] != '>') return false;
        p += 2;
        return true;
      }
      if (*p == '>') {
        ++p;
        opened = true;
        return true;
      }
      if (!Attribute()) return false;
    }
  }

  bool Declaration() {
    p += 5;
    while (*p) {
      if (*p == '>') {
        ++p;
        return true;
      }
      SkipSpace();
      if (StartsWithIgnoringCase(p, "version") || StartsWithIgnoringCase(p, "encoding") ||
          StartsWithIgnoringCase(p, "standalone")) {
        if (!Attribute()) return false;
      } else {
        while (*p && *p != '>' && !IsSpace(*p)) ++p;
      }
    }
    return false;
  }
};

}  // namespace

int XmlNestingDepth(const std::string& text, int stopAt) {
  const auto* u = reinterpret_cast<const unsigned char*>(text.c_str());
  // A byte-order mark makes the reader take the whole file as UTF-8. Otherwise the first
  // declaration may switch it to UTF-8 or leave it byte by byte: both walks are taken.
  if (u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) return DepthWalk(text.c_str(), true, true).Deepest(stopAt);
  const int bytewise = DepthWalk(text.c_str(), false, false).Deepest(stopAt);
  if (bytewise > stopAt) return bytewise;
  return std::max(bytewise, DepthWalk(text.c_str(), false, true).Deepest(stopAt));
}

}  // namespace platform

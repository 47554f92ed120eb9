#include "platform/registry.h"

#include <strings.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/wine_prefix.h"

namespace platform {

namespace {
// A lone surrogate is no character: it becomes U+FFFD.
void AppendUtf8(std::string& out, unsigned int cp) {
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to four hex digits from `pos` as a UTF-16 code unit; the number of digits read.
int ReadHexUnit(const std::string& line, std::size_t& pos, unsigned int& unit) {
  unit = 0;
  int digits = 0;
  while (digits < 4 && pos < line.size() && HexDigit(line[pos]) >= 0) {
    unit = unit * 16 + static_cast<unsigned int>(HexDigit(line[pos++]));
    ++digits;
  }
  return digits;
}

// Decodes a Wine .reg string from `pos` up to the unescaped `end` character; `pos` ends past it.
// False when the line ends first.
bool Unescape(const std::string& line, std::size_t& pos, char end, std::string& out) {
  out.clear();
  while (pos < line.size()) {
    char c = line[pos++];
    if (c == end) return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= line.size()) return false;
    char e = line[pos++];
    switch (e) {
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'e': out += '\x1b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      case 'x': {
        unsigned int cp = 0;
        if (ReadHexUnit(line, pos, cp) == 0) {
          out += 'x';
          break;
        }
        // Wine writes a character beyond the 16-bit plane as its two UTF-16 surrogates.
        std::size_t next = pos + 2;
        unsigned int low = 0;
        if (cp >= 0xD800 && cp <= 0xDBFF && line.compare(pos, 2, "\\x") == 0 &&
            ReadHexUnit(line, next, low) == 4 && low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          pos = next;
        }
        AppendUtf8(out, cp);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          unsigned int cp = static_cast<unsigned int>(e - '0');
          for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
               ++digits)
            cp = cp * 8 + static_cast<unsigned int>(line[pos++] - '0');
          AppendUtf8(out, cp);
        } else {
          out += e;
        }
    }
  }
  return false;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && strncasecmp(text.c_str(), start.c_str(), start.size()) == 0;
}

// The string data of a value line's right-hand side: "text" or str(2):"text".
bool StringData(const std::string& line, std::size_t pos, std::string& data) {
  if (line.compare(pos, 7, "str(2):") == 0) pos += 7;
  if (pos >= line.size() || line[pos] != '"') return false;
  ++pos;
  return Unescape(line, pos, '"', data);
}

// At most 255 characters, never a character split.
std::string CutToLimit(std::string value) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
    if (++characters > MAX_REGISTRY_STRING) {
      value.resize(i);
      break;
    }
  }
  return value;
}
}  // namespace

bool ReadLocalMachineString(const std::string& key, const std::string& valueName, std::string& value) {
  return ReadPrefixString(FindWinePrefix(), key, valueName, value);
}

bool ReadPrefixString(const std::string& prefix, const std::string& key, const std::string& valueName,
                      std::string& value) {
  if (prefix.empty()) return false;
  std::ifstream file(prefix + "/system.reg");
  if (!file) return false;

  // The 32-bit view first: a 32-bit program's SOFTWARE key is Wow6432Node in a 64-bit prefix.
  std::vector<std::string> views;
  const std::string software = "SOFTWARE\\";
  if (StartsWithIgnoringCase(key, software))
    views.push_back("Software\\Wow6432Node\\" + key.substr(software.size()));
  views.push_back(key);

  std::vector<std::string> found(views.size());
  std::vector<bool> has(views.size(), false);
  int section = -1;
  std::string line, text;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '[') {
      std::size_t pos = 1;
      section = -1;
      if (!Unescape(line, pos, ']', text)) continue;
      for (std::size_t i = 0; i < views.size(); ++i)
        if (strcasecmp(text.c_str(), views[i].c_str()) == 0) section = static_cast<int>(i);
      continue;
    }
    if (section < 0 || line[0] != '"' || has[static_cast<std::size_t>(section)]) continue;
    std::size_t pos = 1;
    if (!Unescape(line, pos, '"', text) || strcasecmp(text.c_str(), valueName.c_str()) != 0) continue;
    if (pos >= line.size() || line[pos] != '=') continue;
    std::string data;
    if (StringData(line, pos + 1, data)) {
      found[static_cast<std::size_t>(section)] = data;
      has[static_cast<std::size_t>(section)] = true;
    }
  }
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (has[i]) {
      // The program reads a C string: a value stored with a NUL in it ends there.
      value = CutToLimit(found[i].substr(0, found[i].find('\0')));
      // Wine escapes every character past ASCII; bytes written there by hand that are no UTF-8
      // would be no text of ours at all.
      if (!IsValidUtf8(value)) DecodeFrom("UTF-8", value, value);
      return true;
    }
  }
  return false;
}

}  // namespace platform

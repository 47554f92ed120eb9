/*
 * Reads the file whole, measures how deep its elements nest, and lets TinyXML parse it only if the
 * depth is within the limit. The scan looks at tag boundaries alone and leaves well-formedness to
 * the parser.
 */
#include "platform/xml_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {
// The XML reader descends one call per nested element; a hostile file nested deep enough would
// exhaust the stack. No data file of ours comes near this depth.
constexpr int MAX_XML_DEPTH = 1000;

// When the end mark is absent this returns the text's size, which ends the caller's scan.
std::size_t SkipPast(const std::vector<char>& text, std::size_t from, const char* end) {
  const std::size_t length = std::strlen(end);
  for (std::size_t i = from; i + length <= text.size(); ++i)
    if (std::memcmp(&text[i], end, length) == 0) return i + length;
  return text.size();
}

// Counts open elements: for <a><b/></a> the depth goes to 1, stays there for the self-closing b,
// and returns to 0. Comments, CDATA and processing instructions are jumped over because tags
// inside them open nothing.
bool NestsTooDeep(const std::vector<char>& text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '<' || i + 1 >= text.size()) {
      ++i;
      continue;
    }
    const char next = text[i + 1];
    if (next == '!' && i + 3 < text.size() && text[i + 2] == '-' && text[i + 3] == '-') {
      i = SkipPast(text, i + 4, "-->");
    } else if (next == '!' && i + 8 < text.size() && std::memcmp(&text[i + 1], "![CDATA[", 8) == 0) {
      i = SkipPast(text, i + 9, "]]>");
    } else if (next == '?') {
      i = SkipPast(text, i + 2, "?>");
    } else if (next == '!' || next == '/') {
      if (next == '/') --depth;
      i = SkipPast(text, i + 2, ">");
    } else {
      // An opening tag: find its end outside quoted attribute values.
      char quote = 0;
      std::size_t j = i + 1;
      for (; j < text.size(); ++j) {
        if (quote) {
          if (text[j] == quote) quote = 0;
        } else if (text[j] == '"' || text[j] == '\'') {
          quote = text[j];
        } else if (text[j] == '>') {
          break;
        }
      }
      // A tag cut off by the end of the text counts as opened.
      if (j >= text.size() || text[j - 1] != '/') {
        if (++depth > MAX_XML_DEPTH) return true;
      }
      i = j + 1;
    }
  }
  return false;
}
}  // namespace

bool LoadXmlDocument(const std::string& path, TiXmlDocument& document) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return false;
  std::vector<char> text;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.insert(text.end(), buffer, buffer + n);
  bool loaded = false;
  // After a read error the text may be incomplete, so its measured depth would say nothing about
  // the whole file.
  if (!std::ferror(file) && !NestsTooDeep(text)) {
    std::rewind(file);
    loaded = document.LoadFile(file);
  }
  std::fclose(file);
  return loaded;
}

}  // namespace platform

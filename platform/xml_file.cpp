#include "platform/xml_file.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/xml_depth.h"
#include "platform/xml_encoding.h"

namespace platform {

namespace {
// Slider sets, presets and set definitions are tens of kilobytes.
constexpr std::uint64_t MAX_XML_FILE_SIZE = 32ull << 20;

// The text as the reader's own file loader hands it on: up to the first NUL, each CR LF and each
// lone CR turned into LF; then the padding.
std::string ReaderText(const std::string& decoded) {
  std::string text;
  text.reserve(decoded.size() + XML_READER_PADDING);
  for (std::size_t i = 0; i < decoded.size() && decoded[i] != 0; ++i) {
    if (decoded[i] != '\r') {
      text += decoded[i];
      continue;
    }
    text += '\n';
    if (i + 1 < decoded.size() && decoded[i + 1] == '\n') ++i;
  }
  text.append(XML_READER_PADDING, '\0');
  return text;
}
}  // namespace

bool LoadXmlDocument(const std::string& path, TiXmlDocument& document) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, MAX_XML_FILE_SIZE)) return false;
  // Decoded once here, so every text of the document reaches the program as UTF-8.
  const std::string text = ReaderText(XmlDocumentToUtf8(std::string(bytes.begin(), bytes.end())));
  std::vector<std::uint8_t>().swap(bytes);
  if (XmlNestingDepth(text, MAX_XML_DEPTH) > MAX_XML_DEPTH) return false;
  // Parsed from memory, never from the file: the reader's own loader gives it a buffer with a
  // single NUL after the text, which a character cut short at the end overruns.
  document.Clear();
  document.ClearError();
  document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  return !document.Error();
}

}  // namespace platform

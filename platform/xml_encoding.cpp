#include "platform/xml_encoding.h"

#include <iconv.h>
#include <strings.h>

#include <cctype>
#include <cstring>

#include "platform/text.h"

namespace platform {

namespace {

const char* const UTF8_BOM = "\xEF\xBB\xBF";

bool StartsWith(const std::string& bytes, const char* start) {
  return bytes.compare(0, std::strlen(start), start) == 0;
}

// The value of the declaration's encoding="..." or encoding='...'; empty when the document has no
// declaration or it names no encoding.
std::string DeclaredEncoding(const std::string& bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
  if (bytes.compare(pos, 5, "<?xml") != 0) return {};
  const std::size_t end = bytes.find("?>", pos);
  if (end == std::string::npos) return {};
  const std::string declaration = bytes.substr(pos, end - pos);
  std::size_t at = declaration.find("encoding");
  if (at == std::string::npos) return {};
  at += 8;
  while (at < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[at]))) ++at;
  if (at >= declaration.size() || declaration[at] != '=') return {};
  ++at;
  while (at < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[at]))) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  const std::size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string::npos) return {};
  return declaration.substr(at + 1, close - at - 1);
}

bool IsOneOf(const std::string& label, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (strcasecmp(label.c_str(), name) == 0) return true;
  return false;
}

bool IconvKnows(const std::string& name) {
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

// Labels as Windows programs write them. Files declared GB2312 or GBK were written by code page
// 936, which GB18030 contains; ISO-8859-1 and ASCII files were written by code page 1252, which
// has characters where those leave control codes. A UTF-16 label on bytes readable as ASCII is
// wrong about itself, and an unknown label tells nothing: the document is then taken in the
// program's code page, as if it had no declaration.
std::string EncodingForLabel(const std::string& label) {
  if (IsOneOf(label, {"UTF-8", "UTF8"})) return "UTF-8";
  if (IsOneOf(label, {"GB2312", "GBK", "GB18030", "CP936", "windows-936", "x-gbk", "EUC-CN", "csGB2312", "chinese"}))
    return "GB18030";
  if (IsOneOf(label, {"windows-1252", "CP1252", "ISO-8859-1", "ISO8859-1", "ISO_8859-1", "latin1", "l1",
                      "US-ASCII", "ASCII"}))
    return "CP1252";
  if (label.empty() || strncasecmp(label.c_str(), "UTF-16", 6) == 0 || strncasecmp(label.c_str(), "UTF-32", 6) == 0 ||
      strncasecmp(label.c_str(), "UCS", 3) == 0 || !IconvKnows(label))
    return {};
  return label;
}

}  // namespace

std::string XmlDocumentEncoding(const std::string& bytes) {
  if (StartsWith(bytes, UTF8_BOM)) return "UTF-8";
  if (StartsWith(bytes, "\xFF\xFE")) return "UTF-16LE";
  if (StartsWith(bytes, "\xFE\xFF")) return "UTF-16BE";
  const std::string declared = EncodingForLabel(DeclaredEncoding(bytes));
  return declared.empty() ? CodePageEncoding() : declared;
}

std::string XmlDocumentToUtf8(const std::string& bytes) {
  const std::string encoding = XmlDocumentEncoding(bytes);
  // ASCII is the same bytes in UTF-8 and in the code pages documents are taken in (a large set
  // file spends most of its decoding time in the converter otherwise).
  if (IsAscii(bytes) && IsOneOf(encoding, {"UTF-8", "GB18030", "CP1252", "CP936"})) return bytes;
  std::string text;
  DecodeFrom(encoding.c_str(), bytes, text);
  if (StartsWith(text, UTF8_BOM)) text.erase(0, 3);
  return text;
}

}  // namespace platform

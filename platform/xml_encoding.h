#pragma once
// The encoding of an XML document comes from the document: its byte-order mark, else the
// encoding its declaration names, else the program's code page (as a Windows program reads it).
#include <string>

namespace platform {

// The iconv name of the encoding an XML document is in, from its first bytes.
std::string XmlDocumentEncoding(const std::string& bytes);

// The document as UTF-8, without its byte-order mark; undecodable bytes become U+FFFD.
std::string XmlDocumentToUtf8(const std::string& bytes);

}  // namespace platform

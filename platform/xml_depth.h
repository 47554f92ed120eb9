#pragma once
// The XML reader descends one call per nested element, so a hostile file nested deep enough
// exhausts the stack. This finds such a file before the reader sees it.
#include <cstddef>
#include <string>

namespace platform {

// No data file of ours comes near this depth.
constexpr int MAX_XML_DEPTH = 1000;

// NUL bytes after a document's text before the reader gets it: the reader steps over a UTF-8
// character's length without looking, so one cut short at the end must land on a NUL still.
constexpr std::size_t XML_READER_PADDING = 8;

// The deepest nesting of elements the reader reaches in `text` (a document's text followed by
// XML_READER_PADDING NUL bytes, as it is handed to the reader); the walk stops once past
// `stopAt`. The text is walked as the reader walks it, including where the reader's steps differ
// from the XML standard (a "<?x" ends at the first ">", a character reference may run up to the
// next ";", a UTF-8 lead byte swallows the bytes after it), so that no construct hides an element.
int XmlNestingDepth(const std::string& text, int stopAt);

}  // namespace platform

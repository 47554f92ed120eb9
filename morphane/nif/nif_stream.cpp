#include "morphane/nif/nif_stream.h"

#include <cstring>

namespace {

constexpr std::size_t VERSION_LINE_CHARS = 38;

bool IsWhitespace(std::uint8_t byte) {
  // The range from tab to carriage return also covers line feed, vertical tab and form feed.
  return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The text a stored string stands for: everything before its first zero byte.
std::string TextBeforeZero(const std::uint8_t* bytes, std::size_t count) {
  // Five stored bytes "ab", zero, "cd" give the text "ab".
  const void* zero = std::memchr(bytes, 0, count);
  std::size_t length = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes)
                            : count;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

void NifReader::Tri(Triangle& value) {
  U16(value.a);
  U16(value.b);
  U16(value.c);
}

void NifReader::Uv(TexCoord& value) {
  F32(value.u);
  F32(value.v);
}

void NifReader::Color(Color4& value) {
  F32(value.r);
  F32(value.g);
  F32(value.b);
  F32(value.a);
}

// Length selects the width of the length field. If that field cannot be read, the reader has
// already failed, so Take fails too and the text is empty.
template <class Length>
void NifReader::Text(std::string& text) {
  Length length = 0;
  if constexpr (sizeof(Length) == 1) U8(length);
  if constexpr (sizeof(Length) == 2) U16(length);
  if constexpr (sizeof(Length) == 4) U32(length);
  const std::uint8_t* bytes = nullptr;
  // Take moves past the full stored length even when the text ends early at a zero byte, which
  // keeps the next field aligned.
  text = Take(length, bytes) ? TextBeforeZero(bytes, length) : std::string();
}

void NifReader::ShortString(std::string& text) { Text<std::uint8_t>(text); }
void NifReader::SizedString(std::string& text) { Text<std::uint32_t>(text); }
void NifReader::String16(std::string& text) { Text<std::uint16_t>(text); }

void NifReader::VersionLine(std::string& line) {
  const std::uint8_t* bytes = nullptr;
  line.clear();
  if (!Take(VERSION_LINE_CHARS, bytes)) return;
  line.assign(reinterpret_cast<const char*>(bytes), VERSION_LINE_CHARS);
  line.push_back('\n');
  while (Remaining() > 0 && IsWhitespace(data[position])) ++position;
}

void NifReader::Skip(std::size_t count) {
  // Take needs somewhere to put its pointer; only the move forward matters. A count beyond the
  // remaining bytes fails the reader and leaves the position alone.
  const std::uint8_t* bytes = nullptr;
  Take(count, bytes);
}

void NifWriter::Tri(const Triangle& value) {
  U16(value.a);
  U16(value.b);
  U16(value.c);
}

void NifWriter::Uv(const TexCoord& value) {
  F32(value.u);
  F32(value.v);
}

void NifWriter::Color(const Color4& value) {
  F32(value.r);
  F32(value.g);
  F32(value.b);
  F32(value.a);
}

void NifWriter::Text(const std::string& text, int lengthBytes) {
  // A text longer than its length field can count would be cut off in the file's eyes and
  // shift everything after it.
  const std::uint64_t limit = (std::uint64_t{1} << (8 * lengthBytes)) - 1;
  // With a 1-byte length the limit is 255, so 256 characters set the flag and write nothing.
  if (text.size() > limit) {
    failed = true;
    return;
  }
  const std::uint32_t length = text.empty() ? 1 : static_cast<std::uint32_t>(text.size());
  // Low byte first: a length of 300 in two bytes is written as 44, then 1.
  for (int b = 0; b < lengthBytes; ++b) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * b)));
  if (text.empty()) {
    bytes.push_back(0);
  } else {
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
}

void NifWriter::ShortString(const std::string& text) { Text(text, 1); }
void NifWriter::SizedString(const std::string& text) { Text(text, 4); }
void NifWriter::String16(const std::string& text) { Text(text, 2); }

void NifWriter::VersionLine(const std::string& line) {
  // The line must hold its 38 characters plus the line feed, so a header that was never read
  // cannot be written.
  if (line.size() != VERSION_LINE_CHARS + 1) {
    failed = true;
    return;
  }
  bytes.insert(bytes.end(), line.begin(), line.end());
}

void NifWriter::Bytes(const std::vector<std::uint8_t>& data) { Append(data.data(), data.size()); }

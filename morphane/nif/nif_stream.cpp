#include "morphane/nif/nif_stream.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::size_t VERSION_LINE_CHARS = 38;

bool IsWhitespace(std::uint8_t byte) {
  return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The text a stored string stands for: everything before its first zero byte.
std::string TextBeforeZero(const std::uint8_t* bytes, std::size_t count) {
  const void* zero = std::memchr(bytes, 0, count);
  std::size_t length = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes)
                            : count;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

bool NifReader::Take(std::size_t count, const std::uint8_t*& bytes) {
  if (failed || count > Remaining()) {
    Fail();
    return false;
  }
  bytes = data + position;
  position += count;
  return true;
}

void NifReader::U8(std::uint8_t& value) {
  const std::uint8_t* bytes = nullptr;
  value = Take(1, bytes) ? bytes[0] : 0;
}

void NifReader::U16(std::uint16_t& value) {
  const std::uint8_t* bytes = nullptr;
  value = Take(2, bytes) ? static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)) : 0;
}

void NifReader::U32(std::uint32_t& value) {
  const std::uint8_t* bytes = nullptr;
  value = 0;
  if (!Take(4, bytes)) return;
  for (int b = 0; b < 4; ++b) value |= std::uint32_t{bytes[b]} << (8 * b);
}

void NifReader::I32(std::int32_t& value) {
  std::uint32_t raw = 0;
  U32(raw);
  value = static_cast<std::int32_t>(raw);
}

void NifReader::F32(float& value) {
  std::uint32_t raw = 0;
  U32(raw);
  value = std::bit_cast<float>(raw);
}

void NifReader::Vec3(Vector3& value) {
  F32(value.x);
  F32(value.y);
  F32(value.z);
}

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

void NifReader::ShortString(std::string& text) {
  std::uint8_t length = 0;
  U8(length);
  const std::uint8_t* bytes = nullptr;
  text = Take(length, bytes) ? TextBeforeZero(bytes, length) : std::string();
}

void NifReader::SizedString(std::string& text) {
  std::uint32_t length = 0;
  U32(length);
  const std::uint8_t* bytes = nullptr;
  text = Take(length, bytes) ? TextBeforeZero(bytes, length) : std::string();
}

void NifReader::String16(std::string& text) {
  std::uint16_t length = 0;
  U16(length);
  const std::uint8_t* bytes = nullptr;
  text = Take(length, bytes) ? TextBeforeZero(bytes, length) : std::string();
}

void NifReader::VersionLine(std::string& line) {
  const std::uint8_t* bytes = nullptr;
  line.clear();
  if (!Take(VERSION_LINE_CHARS, bytes)) return;
  line.assign(reinterpret_cast<const char*>(bytes), VERSION_LINE_CHARS);
  line.push_back('\n');
  while (Remaining() > 0 && IsWhitespace(data[position])) ++position;
}

void NifReader::Skip(std::size_t count) {
  const std::uint8_t* bytes = nullptr;
  Take(count, bytes);
}

void NifWriter::U8(std::uint8_t value) { bytes.push_back(value); }

void NifWriter::U16(std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void NifWriter::U32(std::uint32_t value) {
  for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

void NifWriter::I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }

void NifWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }

void NifWriter::Vec3(const Vector3& value) {
  F32(value.x);
  F32(value.y);
  F32(value.z);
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
  if (text.size() > limit) {
    failed = true;
    return;
  }
  const std::uint32_t length = text.empty() ? 1 : static_cast<std::uint32_t>(text.size());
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
  if (line.size() != VERSION_LINE_CHARS + 1) {
    failed = true;
    return;
  }
  bytes.insert(bytes.end(), line.begin(), line.end());
}

void NifWriter::Bytes(const std::vector<std::uint8_t>& data) {
  bytes.insert(bytes.end(), data.begin(), data.end());
}

#pragma once
// Byte streams a mesh's fields are read from and written to. Both offer the same operations, so one
// field walk per record serves reading and writing. A reader never reads past its bytes: once a field
// does not fit, it stops, marks itself failed and yields zeros; a writer fails when a list disagrees
// with its count or a text does not fit its length field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/vector3.h"

class NifReader {
 public:
  NifReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

  void U8(std::uint8_t& value);
  void U16(std::uint16_t& value);
  void U32(std::uint32_t& value);
  void I32(std::int32_t& value);
  void F32(float& value);
  void Vec3(Vector3& value);
  void Tri(Triangle& value);
  void Uv(TexCoord& value);
  void Color(Color4& value);

  // 8-, 32- and 16-bit length, then the bytes; the text kept ends before the first zero byte.
  void ShortString(std::string& text);
  void SizedString(std::string& text);
  void String16(std::string& text);
  // The 38 characters of a header's first line; the line's end in memory is always a line feed,
  // and the whitespace that follows in the file is skipped.
  void VersionLine(std::string& line);

  // Fills `list` with `count` elements, each at least `minBytes` long in the file; the count is
  // checked against the bytes left before anything is allocated.
  template <class T, class Each>
  void List(std::vector<T>& list, std::uint64_t count, std::size_t minBytes, Each each) {
    list.clear();
    if (failed) return;
    if (count > Remaining() / minBytes) {
      Fail();
      return;
    }
    list.resize(static_cast<std::size_t>(count));
    for (T& element : list) {
      each(element);
      if (failed) return;
    }
  }

  void Skip(std::size_t count);
  std::size_t Remaining() const { return size - position; }
  std::size_t Position() const { return position; }
  bool Failed() const { return failed; }

 private:
  bool Take(std::size_t count, const std::uint8_t*& bytes);
  void Fail() { failed = true; }

  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
  bool failed = false;
};

class NifWriter {
 public:
  void U8(std::uint8_t value);
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void I32(std::int32_t value);
  void F32(float value);
  void Vec3(const Vector3& value);
  void Tri(const Triangle& value);
  void Uv(const TexCoord& value);
  void Color(const Color4& value);

  // The length held (1 and a single zero byte for an empty text), then the characters.
  void ShortString(const std::string& text);
  void SizedString(const std::string& text);
  void String16(const std::string& text);
  void VersionLine(const std::string& line);

  template <class T, class Each>
  void List(const std::vector<T>& list, std::uint64_t count, std::size_t /*minBytes*/, Each each) {
    if (list.size() != count) {
      failed = true;
      return;
    }
    for (const T& element : list) each(element);
  }

  void Bytes(const std::vector<std::uint8_t>& data);
  bool Failed() const { return failed; }

  std::vector<std::uint8_t> bytes;

 private:
  void Text(const std::string& text, int lengthBytes);

  bool failed = false;
};

#pragma once
// Byte streams a mesh's fields are read from and written to. Both offer the same operations, so one
// field walk per record serves reading and writing. A reader never reads past its bytes: once a field
// does not fit, it stops, marks itself failed and yields zeros; a writer fails when a list disagrees
// with its count or a text does not fit its length field. Either fails where the walk finds fields
// that contradict each other.
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/vector3.h"

// Records whose fields are 32-bit floats or 16-bit integers with no padding: in memory on a
// little-endian machine they are the bytes the file holds.
template <class T>
concept PlainRecord = std::same_as<T, Vector3> || std::same_as<T, TexCoord> || std::same_as<T, Color4> ||
                      std::same_as<T, Triangle>;
static_assert(sizeof(Vector3) == 12 && sizeof(TexCoord) == 8 && sizeof(Color4) == 16 && sizeof(Triangle) == 6);

class NifReader {
 public:
  NifReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

  // Inline: these run once per number of every vertex list.
  void U8(std::uint8_t& value) {
    const std::uint8_t* b = nullptr;
    value = Take(1, b) ? b[0] : 0;
  }
  void U16(std::uint16_t& value) {
    const std::uint8_t* b = nullptr;
    value = Take(2, b) ? static_cast<std::uint16_t>(b[0] | (b[1] << 8)) : 0;
  }
  void U32(std::uint32_t& value) {
    const std::uint8_t* b = nullptr;
    value = Take(4, b) ? (std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                          std::uint32_t{b[3]} << 24)
                       : 0;
  }
  void U64(std::uint64_t& value) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    U32(low);
    U32(high);
    value = std::uint64_t{high} << 32 | low;
  }
  void I32(std::int32_t& value) {
    std::uint32_t raw = 0;
    U32(raw);
    value = static_cast<std::int32_t>(raw);
  }
  void F32(float& value) {
    std::uint32_t raw = 0;
    U32(raw);
    value = std::bit_cast<float>(raw);
  }
  void Vec3(Vector3& value) {
    F32(value.x);
    F32(value.y);
    F32(value.z);
  }
  void Tri(Triangle& value);
  void Uv(TexCoord& value);
  void Color(Color4& value);
  void Record(Vector3& value) { Vec3(value); }
  void Record(Triangle& value) { Tri(value); }
  void Record(TexCoord& value) { Uv(value); }
  void Record(Color4& value) { Color(value); }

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

  // A list of records stored in the file as they lie in memory on a little-endian machine: one
  // copy instead of a read per number.
  template <PlainRecord T>
  void PlainList(std::vector<T>& list, std::uint64_t count) {
    if constexpr (std::endian::native == std::endian::little) {
      list.clear();
      if (failed) return;
      if (count > Remaining() / sizeof(T)) {
        Fail();
        return;
      }
      list.resize(static_cast<std::size_t>(count));
      if (!list.empty()) std::memcpy(list.data(), data + position, list.size() * sizeof(T));
      position += list.size() * sizeof(T);
    } else {
      List(list, count, sizeof(T), [&](T& record) { Record(record); });
    }
  }

  // Fields that contradict each other make the block malformed.
  void Require(bool consistent) {
    if (!consistent) Fail();
  }

  void Skip(std::size_t count);
  std::size_t Remaining() const { return size - position; }
  std::size_t Position() const { return position; }
  bool Failed() const { return failed; }

 private:
  bool Take(std::size_t count, const std::uint8_t*& bytes) {
    if (failed || count > Remaining()) {
      Fail();
      return false;
    }
    bytes = data + position;
    position += count;
    return true;
  }
  void Fail() { failed = true; }
  template <class Length>
  void Text(std::string& text);

  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
  bool failed = false;
};

class NifWriter {
 public:
  void U8(std::uint8_t value) { bytes.push_back(value); }
  void U16(std::uint16_t value) {
    const std::uint8_t le[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    bytes.insert(bytes.end(), le, le + 2);
  }
  void U32(std::uint32_t value) {
    const std::uint8_t le[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                static_cast<std::uint8_t>(value >> 16),
                                static_cast<std::uint8_t>(value >> 24)};
    bytes.insert(bytes.end(), le, le + 4);
  }
  void U64(std::uint64_t value) {
    U32(static_cast<std::uint32_t>(value));
    U32(static_cast<std::uint32_t>(value >> 32));
  }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
  void Vec3(const Vector3& value) {
    F32(value.x);
    F32(value.y);
    F32(value.z);
  }
  void Tri(const Triangle& value);
  void Uv(const TexCoord& value);
  void Color(const Color4& value);
  void Record(const Vector3& value) { Vec3(value); }
  void Record(const Triangle& value) { Tri(value); }
  void Record(const TexCoord& value) { Uv(value); }
  void Record(const Color4& value) { Color(value); }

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

  template <PlainRecord T>
  void PlainList(const std::vector<T>& list, std::uint64_t count) {
    if (list.size() != count) {
      failed = true;
      return;
    }
    if constexpr (std::endian::native == std::endian::little) {
      Append(reinterpret_cast<const std::uint8_t*>(list.data()), list.size() * sizeof(T));
    } else {
      for (const T& record : list) Record(record);
    }
  }

  // A document whose fields contradict each other cannot be encoded.
  void Require(bool consistent) {
    if (!consistent) failed = true;
  }

  void Bytes(const std::vector<std::uint8_t>& data);
  bool Failed() const { return failed; }
  // The length encoded so far, borrowed lists included.
  std::size_t Size() const { return bytes.size() + borrowedSize; }

  // Bytes of the encoding that stay where they lie, in the document being written.
  struct Borrowed {
    std::size_t at;  // they come before bytes[at]
    const std::uint8_t* data;
    std::size_t size;
  };
  // Lists and raw blocks of at least this many bytes are borrowed instead of copied into `bytes`,
  // once `borrowLongLists` is set: an encoding written straight to a file then needs no second
  // copy of a mesh's vertex lists, nor the fresh memory to hold it.
  static constexpr std::size_t BORROWED_MIN_BYTES = 4096;
  bool borrowLongLists = false;
  std::vector<Borrowed> borrowed;

  std::vector<std::uint8_t> bytes;

 private:
  void Text(const std::string& text, int lengthBytes);
  void Append(const std::uint8_t* data, std::size_t size) {
    if (borrowLongLists && size >= BORROWED_MIN_BYTES) {
      borrowed.push_back({bytes.size(), data, size});
      borrowedSize += size;
    } else {
      bytes.insert(bytes.end(), data, data + size);
    }
  }

  std::size_t borrowedSize = 0;
  bool failed = false;
};

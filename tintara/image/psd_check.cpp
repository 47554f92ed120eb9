#include "tintara/image/psd_check.h"

#include <cstring>

#include "tintara/image/byte_order.h"
#include "tintara/image/decoded_stream.h"

namespace {

constexpr std::size_t HEADER_SIZE = 26;
constexpr std::uint32_t VERSION_PSD = 1;  // 2 is the large-document format, with wider lengths
constexpr std::uint32_t COMPRESSION_RAW = 0, COMPRESSION_RUN_LENGTH = 1;
// Colour mode data, image resources, layers and masks: each led by its length.
constexpr int SECTIONS_BEFORE_IMAGE = 3;
constexpr std::uint32_t MAX_CHANNELS = 56;

std::string CutShort() { return "the Photoshop file is cut short"; }

// One row of PackBits data: its packets must stay inside the row's stored bytes and give exactly
// the row's width.
bool RowUnpacks(const std::uint8_t* row, std::size_t stored, std::size_t rowBytes) {
  std::size_t at = 0, made = 0;
  while (made < rowBytes) {
    if (at >= stored) return false;
    const int header = static_cast<std::int8_t>(row[at++]);
    if (header == -128) continue;
    const std::size_t length = header >= 0 ? header + 1u : 1u - header;
    const std::size_t read = header >= 0 ? length : 1;
    if (stored - at < read || rowBytes - made < length) return false;
    at += read;
    made += length;
  }
  return true;
}

// The image resources are blocks of signature, id, padded name, length and padded data; the
// library walks them block by block, so together they must fill their section exactly.
bool ResourcesFit(const std::uint8_t* section, std::size_t length) {
  std::size_t at = 0;
  while (at < length) {
    if (length - at < 7) return false;
    const std::size_t name = (1u + section[at + 6] + 1u) & ~std::size_t{1};
    if (length - at - 6 < name + 4) return false;
    at += 6 + name;
    const std::size_t data = (ReadBigEndian(section + at, 4) + std::size_t{1}) & ~std::size_t{1};
    at += 4;
    if (length - at < data) return false;
    at += data;
  }
  return true;
}

}  // namespace

std::size_t PsdImageDataOffset(const std::vector<std::uint8_t>& file) {
  if (file.size() < HEADER_SIZE) return 0;
  std::size_t at = HEADER_SIZE;
  for (int section = 0; section < SECTIONS_BEFORE_IMAGE; ++section) {
    if (file.size() - at < 4) return 0;
    const std::uint32_t length = ReadBigEndian(file.data() + at, 4);
    at += 4;
    if (file.size() - at < length) return 0;
    at += length;
  }
  return file.size() - at < 2 ? 0 : at;
}

bool CheckPsdContainer(const std::vector<std::uint8_t>& file, std::string& failure) {
  if (file.size() < HEADER_SIZE || std::memcmp(file.data(), "8BPS", 4) != 0) {
    failure = "not a Photoshop file, or its header is cut short";
    return false;
  }
  const std::uint8_t* header = file.data();
  if (ReadBigEndian(header + 4, 2) != VERSION_PSD) {
    failure = "Photoshop files of version " + std::to_string(ReadBigEndian(header + 4, 2)) +
              " (large documents) are not supported";
    return false;
  }
  const std::uint32_t channels = ReadBigEndian(header + 12, 2);
  const std::uint32_t height = ReadBigEndian(header + 14, 4);
  const std::uint32_t width = ReadBigEndian(header + 18, 4);
  const std::uint32_t depth = ReadBigEndian(header + 22, 2);
  if (channels == 0 || channels > MAX_CHANNELS || (depth != 1 && depth != 8 && depth != 16 && depth != 32)) {
    failure = "a Photoshop file with " + std::to_string(channels) + " channels of " + std::to_string(depth) +
              " bits is not supported";
    return false;
  }
  if (width == 0 || height == 0 || width > MAX_DECODED_EDGE || height > MAX_DECODED_EDGE) {
    failure = "the Photoshop file claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return false;
  }
  const std::size_t at = PsdImageDataOffset(file);
  if (at == 0) {
    failure = CutShort() + " before its merged image";
    return false;
  }
  const std::size_t resources = HEADER_SIZE + 4 + ReadBigEndian(file.data() + HEADER_SIZE, 4);
  if (!ResourcesFit(file.data() + resources + 4, ReadBigEndian(file.data() + resources, 4))) {
    failure = "the Photoshop file's image resources do not fit their section";
    return false;
  }
  const std::uint32_t compression = ReadBigEndian(file.data() + at, 2);
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
  const std::size_t rows = static_cast<std::size_t>(height) * channels;
  std::size_t left = file.size() - at - 2;
  if (compression == COMPRESSION_RAW) {
    if (left / rows < rowBytes) {
      failure = CutShort() + ": its merged image needs " + std::to_string(rows * rowBytes) + " bytes";
      return false;
    }
    return true;
  }
  if (compression != COMPRESSION_RUN_LENGTH) {
    failure =
        "Photoshop files with a merged image of compression " + std::to_string(compression) + " are not supported";
    return false;
  }
  if (left / 2 < rows) {
    failure = CutShort() + " in its table of row lengths";
    return false;
  }
  const std::uint8_t* counts = file.data() + at + 2;
  const std::uint8_t* row = counts + 2 * rows;
  left -= 2 * rows;
  for (std::size_t r = 0; r < rows; ++r) {
    const std::size_t stored = ReadBigEndian(counts + 2 * r, 2);
    if (stored > left) {
      failure = CutShort() + ": row " + std::to_string(r) + " of its merged image runs past the end";
      return false;
    }
    if (!RowUnpacks(row, stored, rowBytes)) {
      failure = "row " + std::to_string(r) + " of the Photoshop file's merged image does not unpack to its width";
      return false;
    }
    row += stored;
    left -= stored;
  }
  return true;
}

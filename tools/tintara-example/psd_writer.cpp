#include "tools/tintara-example/psd_writer.h"

#include "platform/files.h"

namespace example {

namespace {
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint8_t MatteAgainstWhite(std::uint8_t colour, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

// PackBits: runs of two to 128 equal bytes as (1 - n, byte), everything else as (n - 1, n bytes).
std::vector<std::uint8_t> PackBits(const std::vector<std::uint8_t>& row) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < row.size()) {
    std::size_t run = 1;
    while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<std::uint8_t>(257 - run));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    std::size_t start = i;
    while (i < row.size() && i - start < 128 && (i + 1 >= row.size() || row[i + 1] != row[i])) ++i;
    out.push_back(static_cast<std::uint8_t>(i - start - 1));
    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(start), row.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return out;
}
}  // namespace

bool WritePsd(const std::string& path, const PixelBuffer& image) {
  std::vector<std::uint8_t> out = {'8', 'B', 'P', 'S'};
  PutBigEndian(out, 1, 2);  // version
  out.insert(out.end(), 6, 0);  // reserved
  PutBigEndian(out, 4, 2);  // channels
  PutBigEndian(out, static_cast<std::uint32_t>(image.height), 4);
  PutBigEndian(out, static_cast<std::uint32_t>(image.width), 4);
  PutBigEndian(out, 8, 2);  // bits per channel
  PutBigEndian(out, 3, 2);  // RGB colour mode
  PutBigEndian(out, 0, 4);  // colour mode data
  PutBigEndian(out, 0, 4);  // image resources
  PutBigEndian(out, 0, 4);  // layer and mask information

  // The merged image, one plane per channel, each row PackBits-compressed as image editors write it.
  std::vector<std::vector<std::uint8_t>> rows;
  for (int channel = 0; channel < 4; ++channel) {
    for (int y = 0; y < image.height; ++y) {
      std::vector<std::uint8_t> row;
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = image.At(x, y);
        row.push_back(channel == 3 ? p[3] : MatteAgainstWhite(p[channel], p[3]));
      }
      rows.push_back(PackBits(row));
    }
  }
  PutBigEndian(out, 1, 2);  // PackBits
  for (const auto& row : rows) PutBigEndian(out, static_cast<std::uint32_t>(row.size()), 2);
  for (const auto& row : rows) out.insert(out.end(), row.begin(), row.end());
  return platform::SaveFileSafely(path, out);
}

}  // namespace example

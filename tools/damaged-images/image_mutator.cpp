// image-mutator FILE OUTPUT_FOLDER COUNT [SEED]: writes COUNT damaged copies of FILE, as files
// are damaged in downloads and by careless tools: cut short, bytes of the header overwritten
// with extreme or random values (sizes, counts, lengths), runs of bytes flipped, a block of the
// data repeated or dropped. Each copy keeps FILE's extension; names say how it was made.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::uint32_t state = 1;

std::uint32_t Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

std::size_t Below(std::size_t limit) { return limit == 0 ? 0 : Next() % limit; }

bool ReadFile(const char* path, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  std::uint8_t chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  return !bytes.empty();
}

// Header fields are the likeliest to lie: most changes land in the first 160 bytes.
std::size_t HeaderOffset(std::size_t size) { return Below(size < 160 ? size : 160); }

std::string Mutate(std::vector<std::uint8_t>& bytes) {
  switch (Below(6)) {
    case 0: {
      const std::size_t keep = 1 + Below(bytes.size() - 1);
      bytes.resize(keep);
      return "cut" + std::to_string(keep);
    }
    case 1: {
      static const std::uint8_t EXTREMES[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x10, 0x40};
      const std::size_t at = HeaderOffset(bytes.size());
      const std::size_t width = 1 + Below(4);
      for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i) bytes[at + i] = EXTREMES[Below(sizeof EXTREMES)];
      return "extreme" + std::to_string(at);
    }
    case 2: {
      const std::size_t at = HeaderOffset(bytes.size());
      bytes[at] = static_cast<std::uint8_t>(Next());
      return "header" + std::to_string(at);
    }
    case 3: {
      const std::size_t at = Below(bytes.size());
      const std::size_t end = at + 1 + Below(64);
      for (std::size_t i = at; i < bytes.size() && i < end; ++i) bytes[i] ^= static_cast<std::uint8_t>(Next());
      return "flip" + std::to_string(at);
    }
    case 4: {
      const std::size_t at = Below(bytes.size());
      const std::size_t length = 1 + Below(bytes.size() - at);
      bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
      return "drop" + std::to_string(at);
    }
    default: {
      const std::size_t at = Below(bytes.size());
      const std::size_t length = 1 + Below(bytes.size() - at < 4096 ? bytes.size() - at : 4096);
      const auto from = bytes.begin() + static_cast<long>(at);
      const std::vector<std::uint8_t> copy(from, from + static_cast<long>(length));
      bytes.insert(bytes.begin() + static_cast<long>(at), copy.begin(), copy.end());
      return "repeat" + std::to_string(at);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: image-mutator FILE OUTPUT_FOLDER COUNT [SEED]\n");
    return 2;
  }
  std::vector<std::uint8_t> original;
  if (!ReadFile(argv[1], original)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  state = argc > 4 ? static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10)) | 1u : 1u;
  const std::string name = argv[1];
  const std::string base = name.substr(name.find_last_of('/') + 1);
  const std::string stem = base.substr(0, base.find_last_of('.'));
  const std::string extension = base.substr(base.find_last_of('.'));
  const long count = std::strtol(argv[3], nullptr, 10);
  for (long i = 0; i < count; ++i) {
    std::vector<std::uint8_t> bytes = original;
    std::string how = Mutate(bytes);
    // Some copies get two faults.
    if (Below(3) == 0 && !bytes.empty()) how += "-" + Mutate(bytes);
    const std::string path = std::string(argv[2]) + "/" + stem + "-" + std::to_string(i) + "-" + how + extension;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

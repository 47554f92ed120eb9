#pragma once
// Writing the inputs benchmarks make for themselves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// Writes `bytes` to `path`, making its folders; a benchmark that cannot write its input stops.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// A little-endian 32-bit word, as slider data files hold them.
inline void PutWord(std::string& bytes, std::uint32_t v) {
  for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(v >> (8 * b)));
}

}  // namespace bench

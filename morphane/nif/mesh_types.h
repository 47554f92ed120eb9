#pragma once
// The small records a triangle mesh's geometry is built from.
#include <cstdint>
#include <vector>

struct Triangle {
  std::uint16_t a = 0;
  std::uint16_t b = 0;
  std::uint16_t c = 0;
};

struct TexCoord {
  float u = 0.0f;
  float v = 0.0f;
};

struct Color4 {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// Vertices that share one position (for instance along a UV seam).
struct MatchGroup {
  std::uint16_t count = 0;
  std::vector<std::uint16_t> indices;  // exactly `count` entries
};

#include "tintara/image/mip_level.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tintara/image/parallel_rows.h"

namespace {

// Linear light is kept in 16 bits on the way back: finer than one 8-bit sRGB step everywhere.
constexpr int LINEAR_STEPS = 65535;

struct LightTables {
  float toLinear[256];
  std::vector<std::uint8_t> toSrgb;
  LightTables() : toSrgb(LINEAR_STEPS + 1) {
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      toLinear[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    for (int i = 0; i <= LINEAR_STEPS; ++i) {
      const double l = static_cast<double>(i) / LINEAR_STEPS;
      const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
      toSrgb[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
    }
  }
  std::uint8_t ToSrgb(float linear) const {
    return toSrgb[static_cast<std::size_t>(std::lround(std::clamp(linear, 0.0f, 1.0f) * LINEAR_STEPS))];
  }
};

const LightTables& Tables() {
  static const LightTables tables;
  return tables;
}

struct Tap {
  int index;
  float weight;
};

// For each of the smaller side's pixels, the pixels of the larger side under a triangle as wide
// as two of its own pixels, clamped at the edges, weights summing to one.
std::vector<std::vector<Tap>> TapsFor(int from, int to) {
  const double ratio = static_cast<double>(from) / to;
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double centre = (i + 0.5) * ratio - 0.5;
    double total = 0;
    for (int s = static_cast<int>(std::ceil(centre - ratio)); s <= static_cast<int>(std::floor(centre + ratio)); ++s) {
      const double weight = 1 - std::abs(s - centre) / ratio;
      if (weight <= 0) continue;
      taps[i].push_back({std::clamp(s, 0, from - 1), static_cast<float>(weight)});
      total += weight;
    }
    for (Tap& tap : taps[i]) tap.weight = static_cast<float>(tap.weight / total);
  }
  return taps;
}

}  // namespace

int MipLevelCount(int width, int height) {
  int levels = 1;
  for (int edge = std::max(width, height); edge > 1; edge /= 2) ++levels;
  return levels;
}

PixelBuffer NextMipLevel(const PixelView& level, bool weightByAlpha) {
  PixelBuffer next = MakePixelBuffer(std::max(1, level.width / 2), std::max(1, level.height / 2), level.channels);
  if (level.PixelCount() == 0) return next;
  const LightTables& tables = Tables();
  const auto across = TapsFor(level.width, next.width);
  const auto down = TapsFor(level.height, next.height);
  const bool alpha = level.channels == 4;
  ForEachRowRange(next.height, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      for (int x = 0; x < next.width; ++x) {
        float weighted[3] = {0, 0, 0}, plain[3] = {0, 0, 0}, coverage = 0;
        for (const Tap& row : down[y]) {
          for (const Tap& column : across[x]) {
            const std::uint8_t* p = level.At(column.index, row.index);
            const float weight = row.weight * column.weight;
            const float a = alpha ? p[3] / 255.0f : 1.0f;
            coverage += weight * a;
            for (int c = 0; c < 3; ++c) {
              const float linear = tables.toLinear[p[c]];
              plain[c] += weight * linear;
              weighted[c] += weight * a * linear;
            }
          }
        }
        std::uint8_t* out = next.At(x, y);
        // Where everything is transparent the colour is still an average, not black.
        const bool byAlpha = weightByAlpha && coverage > 0;
        for (int c = 0; c < 3; ++c) out[c] = tables.ToSrgb(byAlpha ? weighted[c] / coverage : plain[c]);
        if (alpha) out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255));
      }
    }
  });
  return next;
}

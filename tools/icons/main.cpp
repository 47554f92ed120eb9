// Draws the programs' menu icons at the sizes desktops ask for:
//   icons OUTDIR   writes OUTDIR/SIZExSIZE/apps/{morphane,tintara}.png
// Each icon is a few flat shapes on a rounded tile, sampled 4x4 per pixel so small sizes stay smooth.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/tintara-example/png_tga_writer.h"

namespace {

struct Colour {
  float r, g, b, a;
};

// A shape in the unit square (0,0 top left): true where the point lies inside it.
using Shape = std::function<bool(float x, float y)>;
struct Layer {
  Shape shape;
  Colour colour;
};

Shape RoundedTile() {
  return [](float x, float y) {
    const float r = 0.18f, lo = 0.04f + r, hi = 0.96f - r;
    const float dx = std::max({lo - x, 0.0f, x - hi}), dy = std::max({lo - y, 0.0f, y - hi});
    return dx * dx + dy * dy <= r * r;
  };
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; };
}

Shape Box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

// morphane: a figure whose waist a slider below it shapes.
std::vector<Layer> MorphaneIcon() {
  const Colour figure{0.96f, 0.90f, 0.84f, 1};
  return {{RoundedTile(), {0.16f, 0.42f, 0.50f, 1}},
          {Ellipse(0.50f, 0.15f, 0.065f, 0.075f), figure},
          {Ellipse(0.50f, 0.34f, 0.16f, 0.11f), figure},
          {Ellipse(0.50f, 0.46f, 0.085f, 0.10f), figure},
          {Ellipse(0.50f, 0.58f, 0.15f, 0.08f), figure},
          {Ellipse(0.445f, 0.70f, 0.06f, 0.11f), figure},
          {Ellipse(0.555f, 0.70f, 0.06f, 0.11f), figure},
          {Box(0.18f, 0.84f, 0.82f, 0.87f), {0.80f, 0.88f, 0.90f, 1}},
          {Ellipse(0.62f, 0.855f, 0.05f, 0.05f), {1.0f, 0.72f, 0.30f, 1}}};
}

// tintara: a translucent colour laid over a texture.
std::vector<Layer> TintaraIcon() {
  return {{RoundedTile(), {0.22f, 0.20f, 0.28f, 1}},
          {Box(0.16f, 0.16f, 0.62f, 0.62f), {0.84f, 0.62f, 0.46f, 1}},
          {Box(0.16f, 0.16f, 0.39f, 0.39f), {0.72f, 0.50f, 0.36f, 1}},
          {Box(0.39f, 0.39f, 0.62f, 0.62f), {0.72f, 0.50f, 0.36f, 1}},
          {Ellipse(0.60f, 0.60f, 0.26f, 0.26f), {0.35f, 0.70f, 0.95f, 0.6f}}};
}

PixelBuffer Draw(const std::vector<Layer>& layers, int size) {
  PixelBuffer image = MakePixelBuffer(size, size, 4);
  constexpr int SAMPLES = 4;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < SAMPLES; ++sy) {
        for (int sx = 0; sx < SAMPLES; ++sx) {
          const float x = (px + (sx + 0.5f) / SAMPLES) / size, y = (py + (sy + 0.5f) / SAMPLES) / size;
          float r = 0, g = 0, b = 0, a = 0;  // premultiplied "over", back to front
          for (const auto& layer : layers) {
            if (!layer.shape(x, y)) continue;
            const Colour& c = layer.colour;
            r = c.r * c.a + r * (1 - c.a), g = c.g * c.a + g * (1 - c.a), b = c.b * c.a + b * (1 - c.a);
            a = c.a + a * (1 - c.a);
          }
          sum[0] += r, sum[1] += g, sum[2] += b, sum[3] += a;
        }
      }
      std::uint8_t* out = image.At(px, py);
      const float alpha = sum[3] / (SAMPLES * SAMPLES);
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(alpha > 0 ? std::lround(255 * std::min(1.0f, sum[c] / sum[3])) : 0);
      out[3] = static_cast<std::uint8_t>(std::lround(255 * alpha));
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icons OUTDIR\n");
    return 2;
  }
  const struct {
    const char* name;
    std::vector<Layer> layers;
  } icons[] = {{"morphane", MorphaneIcon()}, {"tintara", TintaraIcon()}};
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string folder = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const auto& icon : icons) {
      const std::string path = folder + "/" + icon.name + ".png";
      if (!example::WritePng(path, Draw(icon.layers, size))) {
        std::fprintf(stderr, "icons: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}

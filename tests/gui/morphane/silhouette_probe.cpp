// Compares two screenshots of the preview's front view (binary PPM) before and after a slider whose
// offsets push the figure outwards at some heights, and checks that the figure's left outline moved
// outwards at those heights and stayed where it was well away from them.
//
//   silhouette-probe BEFORE.ppm AFTER.ppm LOW HIGH
//
// LOW and HIGH are the band's heights as fractions of the figure (0 its lowest row, 1 its top). The
// figure is told from the grey background and grid by its warm colour (red well above blue).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

bool ReadPpm(const std::string& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  if (!(in >> magic >> image.width >> image.height >> maximum) || magic != "P6" || maximum != 255) return false;
  in.get();
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size())));
}

bool Figure(const Image& image, int x, int y) {
  const unsigned char* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
  return p[0] - p[2] > 6;
}

// Per row, the leftmost figure pixel that starts a run of a few (a coloured fringe of text is not
// the figure), or -1.
std::vector<int> LeftOutline(const Image& image) {
  constexpr int RUN = 4;
  std::vector<int> left(static_cast<std::size_t>(image.height), -1);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x + RUN <= image.width; ++x) {
      bool run = true;
      for (int i = 0; i < RUN && run; ++i) run = Figure(image, x + i, y);
      if (run) {
        left[static_cast<std::size_t>(y)] = x;
        break;
      }
    }
  }
  return left;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: silhouette-probe BEFORE.ppm AFTER.ppm LOW HIGH\n");
    return 2;
  }
  Image before, after;
  if (!ReadPpm(argv[1], before) || !ReadPpm(argv[2], after) || before.width != after.width ||
      before.height != after.height) {
    std::fprintf(stderr, "silhouette-probe: cannot read two screenshots of one size\n");
    return 2;
  }
  const double low = std::atof(argv[3]), high = std::atof(argv[4]);
  const std::vector<int> a = LeftOutline(before), b = LeftOutline(after);
  int top = -1, bottom = -1;
  for (int y = 0; y < before.height; ++y) {
    if (a[static_cast<std::size_t>(y)] < 0) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0 || bottom - top < 100) {
    std::fprintf(stderr, "silhouette-probe: no figure in %s\n", argv[1]);
    return 1;
  }
  // Heights well inside the band must move out; those a fifth of the figure away must not move.
  const double margin = 0.2;
  int outwards = 0, strays = 0, inwards = 0, largest = 0, largestRow = -1;
  for (int y = top; y <= bottom; ++y) {
    const int was = a[static_cast<std::size_t>(y)], is = b[static_cast<std::size_t>(y)];
    if (was < 0 || is < 0) continue;
    const double at = static_cast<double>(bottom - y) / (bottom - top);
    const int moved = was - is;  // positive: further left, outwards
    if (moved > largest) largest = moved, largestRow = y;
    if (moved < -1) ++inwards;
    if (at > low && at < high && moved >= 2) ++outwards;
    if ((at < low - margin || at > high + margin) && std::abs(moved) > 1) ++strays;
  }
  const double largestAt = largestRow < 0 ? -1 : static_cast<double>(bottom - largestRow) / (bottom - top);
  std::printf("silhouette-probe: figure rows %d-%d; %d rows of the band moved out, most %d px at height %.2f; "
              "%d rows away from it moved, %d rows moved in\n",
              top, bottom, outwards, largest, largestAt, strays, inwards);
  const bool ok = outwards >= 5 && largest >= 3 && largestAt > low && largestAt < high && strays == 0 && inwards == 0;
  return ok ? 0 : 1;
}

// texture_bench [EDGE] [RUNS]: loads two EDGE x EDGE PNG files through the isolated decoder (2048
// by default), blends them and exports the composite as DXT5 and DXT1 with and without mipmaps,
// RUNS times (5 by default). Measured in the same run as baselines: libsquish compressing the
// same pixels alone, and the image library decoding the same file in this process. Prints the
// medians, their ratios, peak memory and PSNR against the uncompressed composite.
#include <IL/il.h>
#include <squish.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tintara/image/dds_writer.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"
#include "tintara/image/isolated_decode.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Texture-like content: smooth colour fields with detail; the overlay fades in and out.
PixelBuffer Texture(int edge, bool withAlpha, int seed) {
  // The content depends only on edge, alpha choice and seed, so runs with the same edge work on
  // the same pixels.
  PixelBuffer image = MakePixelBuffer(edge, edge, 4);
  for (int y = 0; y < edge; ++y) {
    for (int x = 0; x < edge; ++x) {
      const double u = static_cast<double>(x) / edge, v = static_cast<double>(y) / edge;
      std::uint8_t* p = image.At(x, y);
      // The amplitudes are chosen to fit a byte: 127 plus or minus (100 + 27) stays within 0 to
      // 254, so the cast never wraps.
      p[0] = static_cast<std::uint8_t>(127 + 100 * std::sin(9 * u + seed) + 27 * std::sin(97 * v));
      p[1] = static_cast<std::uint8_t>(127 + 100 * std::cos(7 * v + seed) + 27 * std::cos(83 * u));
      p[2] = static_cast<std::uint8_t>(127 + 127 * std::sin(5 * (u + v) + seed));
      // Alpha swings over the full 0 to 255, giving the blend opaque, clear and partly covered
      // areas; without alpha each pixel is opaque.
      p[3] = withAlpha ? static_cast<std::uint8_t>(127.5 + 127.5 * std::sin(6 * u - 4 * v)) : 255;
    }
  }
  return image;
}

double Psnr(const PixelBuffer& a, const PixelBuffer& b, int channels) {
  if (a.PixelCount() != b.PixelCount() || a.PixelCount() == 0) return 0;
  double squared = 0;
  for (std::size_t i = 0; i < a.PixelCount(); ++i) {
    for (int c = 0; c < channels; ++c) {
      const double d = a.data[i * 4 + c] - b.data[i * b.channels + c];
      squared += d * d;
    }
  }
  const double mean = squared / (static_cast<double>(a.PixelCount()) * channels);
  return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024.0;
  }
  return 0;
}

TextureSet* AddSet(ImageStore& store, const char* name) {
  auto set = std::make_unique<TextureSet>();
  set->name = name;
  store.catalog.sets.push_back(std::move(set));
  return store.catalog.sets.back().get();
}

// Writes the two inputs as PNG in a child process, so that making them does not count in this
// process's peak memory.
bool WriteInputs(const std::string& folder, int edge) {
  const pid_t child = fork();
  if (child == 0) {
    InitImageLibrary();
    ImageStore writer;
    TextureSet* set = AddSet(writer, "Bench");
    set->AddChannel("In", "Base", "base", "png", edge, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    set->AddChannel("In", "Overlay", "overlay", "png", edge, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    bool ok = true;
    for (const auto& [name, alpha, seed] : {std::tuple{"Base", false, 1}, std::tuple{"Overlay", true, 2}}) {
      const std::uint32_t id = CreateBoundImage();
      WriteBoundPixels(Texture(edge, alpha, seed));
      writer.images[name] = id;
      ok = ok && writer.Export(name, folder, "Bench", name, "In");
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The same file decoded by the image library in this process, as RGBA.
double DecodeInProcess(const std::string& path) {
  ILuint id = 0;
  ilGenImages(1, &id);
  ilBindImage(id);
  const auto start = Clock::now();
  const bool ok = ilLoadImage(path.c_str()) && ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE);
  const double seconds = SecondsSince(start);
  ilDeleteImage(id);
  if (!ok) std::fprintf(stderr, "the image library cannot decode %s\n", path.c_str());
  return seconds;
}

template <typename Step>
double Time(Step step, bool& ok) {
  const auto start = Clock::now();
  ok = step() && ok;
  return SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int edge = argc > 1 ? std::atoi(argv[1]) : 2048;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  if (edge < 4 || edge > MAX_BLEND_EDGE || runs < 1) {
    std::fprintf(stderr, "usage: texture_bench [EDGE 4 to %d] [RUNS]\n", MAX_BLEND_EDGE);
    return 2;
  }
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("texture_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::string folder = work.string() + "/";
  if (!WriteInputs(folder, edge)) {
    std::fprintf(stderr, "cannot write the inputs\n");
    return 1;
  }
  const std::string basePath = folder + "In/base.png", overlayPath = folder + "In/overlay.png";
  InitImageLibrary();
  // What the program holds before any image, measured here so that only the pipeline's own
  // memory is compared across builds.
  const double startMiB = ResidentMiB();

  ImageStore store;
  TextureSet* set = AddSet(store, "Bench");
  set->AddChannel("Out", "Dxt1", "dxt1", "dds", edge, 0);
  set->AddChannel("Out", "Dxt5", "dxt5", "dds", edge, CHANNEL_HAS_ALPHA);
  set->AddChannel("Out", "Dxt5Mips", "dxt5_mips", "dds", edge, CHANNEL_HAS_ALPHA);

  std::vector<double> load, blend, dxt5, dxt5Memory, dxt5Mips, dxt1, squishDxt5, isolated, inProcess;
  double peakLoad = 0, peakBlend = 0, peakBlendExport = 0, peakMips = 0;
  bool ok = true;
  for (int run = 0; run < runs && ok; ++run) {
    load.push_back(Time([&] { return store.Load("Source", basePath, true) != 0 && store.Load("Mod", overlayPath, true) != 0; }, ok));
    if (run == 0) peakLoad = PeakMiB();
    blend.push_back(Time([&] { return store.Blend("Source", "Mod", "Final", edge); }, ok));
    if (run == 0) peakBlend = PeakMiB();
    store.writeMipmaps = false;
    dxt5.push_back(Time([&] { return store.Export("Final", folder, "Bench", "Dxt5", "Out"); }, ok));
    if (run == 0) peakBlendExport = PeakMiB();
    store.writeMipmaps = true;
    dxt5Mips.push_back(Time([&] { return store.Export("Final", folder, "Bench", "Dxt5Mips", "Out"); }, ok));
    if (run == 0) peakMips = PeakMiB();
    store.writeMipmaps = false;
    dxt1.push_back(Time([&] { return store.Export("Final", folder, "Bench", "Dxt1", "Out"); }, ok));

    // Baselines on the same file and the same pixels. The decodes come first: the compressor's
    // threads spin on for a while after it returns and would slow whatever runs next.
    inProcess.push_back(DecodeInProcess(basePath));
    isolated.push_back(Time([&] { return store.Load("Probe", basePath, true) != 0; }, ok));
    PixelView composite;
    ViewImagePixels(store.images.at("Final"), composite);
    dxt5Memory.push_back(Time([&] { return !EncodeDds(composite, DdsEncoding::Dxt5, false).empty(); }, ok));
    // libsquish takes RGBA; the store may hold an opaque composite as RGB.
    PixelBuffer rgba;
    ReadImagePixels(store.images.at("Final"), rgba);
    rgba = ToRgba(rgba);
    std::vector<std::uint8_t> blocks(static_cast<std::size_t>(squish::GetStorageRequirements(edge, edge, squish::kDxt5)));
    squishDxt5.push_back(Time([&] {
      squish::CompressImage(rgba.data.data(), edge, edge, blocks.data(), squish::kDxt5 | squish::kColourClusterFit);
      return true;
    }, ok));
  }
  if (!ok) {
    std::fprintf(stderr, "a step failed\n");
    return 1;
  }
  PixelBuffer composite;
  ReadImagePixels(store.images.at("Final"), composite);
  composite = ToRgba(composite);
  PixelBuffer back5, back1;
  DecodeIsolated(folder + "Out/dxt5.dds", back5);
  DecodeIsolated(folder + "Out/dxt1.dds", back1);

  const double oursBlendExport = Median(blend) + Median(dxt5);
  std::printf("texture_bench: %d x %d, %d runs (medians), %u cores\n", edge, edge, runs,
              std::thread::hardware_concurrency());
  std::printf("  load both (isolated)     %8.4f s\n", Median(load));
  std::printf("  blend                    %8.4f s\n", Median(blend));
  std::printf("  export DXT5              %8.4f s   PSNR %.2f dB (RGBA vs composite)\n", Median(dxt5),
              Psnr(back5, composite, 4));
  std::printf("  the same, into memory    %8.4f s   (no file: the safe save's writes and sync left out)\n",
              Median(dxt5Memory));
  std::printf("  export DXT5 + mipmaps    %8.4f s\n", Median(dxt5Mips));
  std::printf("  export DXT1              %8.4f s   PSNR %.2f dB (RGB vs composite)\n", Median(dxt1),
              Psnr(back1, composite, 3));
  std::printf("  libsquish DXT5 alone     %8.4f s\n", Median(squishDxt5));
  std::printf("  decode base.png: isolated into the store %.4f s, by the library in this process %.4f s\n", Median(isolated), Median(inProcess));
  std::printf("  ratio (blend + DXT5 export) / libsquish DXT5   %6.3f\n", oursBlendExport / Median(squishDxt5));
  std::printf("  ratio (blend + DXT5 into memory) / libsquish DXT5   %6.3f\n",
              (Median(blend) + Median(dxt5Memory)) / Median(squishDxt5));
  std::printf("  ratio (blend + DXT5 export with mipmaps) / libsquish DXT5   %6.3f\n",
              (Median(blend) + Median(dxt5Mips)) / Median(squishDxt5));
  std::printf("  ratio isolated decode / in-process decode      %6.3f\n", Median(isolated) / Median(inProcess));
  const double image = static_cast<double>(edge) * edge * 4 / (1 << 20);
  std::printf("  peak memory: %.1f MiB after load, blend and DXT5 export; %.1f MiB after the mipmapped export"
              " (%.1f MiB resident before the first load)\n",
              peakBlendExport, peakMips, startMiB);
  std::printf("  the pipeline's own peak (above that): %.1f MiB after loading both, %.1f after the blend, %.1f after"
              " the DXT5 export, %.1f after the mipmapped one; one image is %.1f MiB\n",
              peakLoad - startMiB, peakBlend - startMiB, peakBlendExport - startMiB, peakMips - startMiB, image);
  std::filesystem::remove_all(work);
  return 0;
}

// texture_bench [EDGE]: blends two EDGE x EDGE images (2048 by default) and exports the composite
// as DXT1 and DXT5, then measures in the same run libsquish compressing the same pixels alone and
// ImageMagick doing the blend and a cluster-fit DXT5 write. Prints times, ratios, peak memory and
// PSNR against the uncompressed composite.
#include <IL/il.h>
#include <squish.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"
#include "tintara/image/isolated_decode.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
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

// Both images must have the same size, because the loop runs by the pixel count of `a` alone. With
// 3 channels alpha is left out, though the step from pixel to pixel stays 4 bytes.
double Psnr(const PixelBuffer& a, const PixelBuffer& b, int channels) {
  double squared = 0;
  for (std::size_t i = 0; i < a.PixelCount(); ++i) {
    for (int c = 0; c < channels; ++c) {
      const double d = a.data[i * 4 + c] - b.data[i * 4 + c];
      squared += d * d;
    }
  }
  const double mean = squared / (a.PixelCount() * channels);
  // Equal images have a mean error of 0, which would divide by zero, so they are given 99 dB. A
  // mean squared error of 1 gives 10 * log10(65025), about 48.1 dB.
  return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

// For RUSAGE_CHILDREN the figure is the largest single child that has been waited for, not the sum
// of them. For RUSAGE_SELF it only ever grows.
long PeakKiB(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_maxrss;
}

// Runs a program found on the PATH and waits for it. The argument pointers lead into `command`,
// which has to stay alive until the child has started, and execvp needs the null at the end.
int Run(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv.data());
    // Reached only when execvp failed. _exit skips the exit handlers and buffered output copied
    // from the parent, and 127 is the shell's usual code for a command not found.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and is reported as -1, so it cannot be mistaken for
  // success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PixelBuffer Decode(const std::string& path) {
  PixelBuffer pixels;
  if (!DecodeIsolated(path, pixels)) std::fprintf(stderr, "cannot decode %s\n", path.c_str());
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, so such an argument is turned away by the range
  // check below.
  const int edge = argc > 1 ? std::atoi(argv[1]) : 2048;
  if (edge < 4 || edge > 16384) {
    std::fprintf(stderr, "edge must be 4 to 16384\n");
    return 2;
  }
  // The process id in the name keeps benches running at the same time out of each other's files.
  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("texture_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  // The trailing slash is needed because file names are appended to this string directly.
  const std::string folder = work.string() + "/";
  InitImageLibrary();

  // Inputs as PNG files, written by the store itself (a format both sides read alike).
  {
    // The writer lives only in this block, so it is gone before the store that is measured comes
    // into being.
    ImageStore writer;
    auto set = std::make_unique<TextureSet>();
    set->name = "Bench";
    set->AddChannel("In", "Base", "base", "png", edge, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    set->AddChannel("In", "Overlay", "overlay", "png", edge, CHANNEL_UNCOMPRESSED | CHANNEL_HAS_ALPHA);
    writer.catalog.sets.push_back(std::move(set));
    for (const auto& [name, channel, alpha, seed] :
         {std::tuple{"Base", "Base", false, 1}, std::tuple{"Overlay", "Overlay", true, 2}}) {
      // The pixels go to whichever image is bound, so each image must be created and filled before
      // the next one is made. Export then finds it by the name entered in `images`.
      const std::uint32_t id = CreateBoundImage();
      WriteBoundPixels(Texture(edge, alpha, seed));
      writer.images[name] = id;
      if (!writer.Export(name, folder, "Bench", channel, "In")) {
        std::fprintf(stderr, "cannot write the %s input\n", name);
        return 1;
      }
    }
  }
  const std::string basePath = folder + "In/base.png", overlayPath = folder + "In/overlay.png";

  // Ours: load both (isolated decoding), blend, export DXT1 and DXT5.
  ImageStore store;
  auto set = std::make_unique<TextureSet>();
  set->name = "Bench";
  // The two outputs have the same size and format name; apart from their names only the alpha flag
  // differs.
  set->AddChannel("Out", "Dxt1", "dxt1", "dds", edge, 0);
  set->AddChannel("Out", "Dxt5", "dxt5", "dds", edge, CHANNEL_HAS_ALPHA);
  store.catalog.sets.push_back(std::move(set));

  const auto start = Clock::now();
  // Each step runs only if the one before it succeeded, and a failure travels through the flags to
  // the single check after the DXT5 export. No time is printed for a chain that broke.
  const bool loaded = store.Load("Source", basePath, true) != 0 && store.Load("Mod", overlayPath, true) != 0;
  const double loadTime = SecondsSince(start);
  const auto blendStart = Clock::now();
  const bool blended = loaded && store.Blend("Source", "Mod", "Final", edge);
  const double blendTime = SecondsSince(blendStart);
  const auto dxt1Start = Clock::now();
  const bool dxt1 = blended && store.Export("Final", folder, "Bench", "Dxt1", "Out");
  const double dxt1Time = SecondsSince(dxt1Start);
  const auto dxt5Start = Clock::now();
  const bool dxt5 = blended && store.Export("Final", folder, "Bench", "Dxt5", "Out");
  const double dxt5Time = SecondsSince(dxt5Start);
  if (!dxt1 || !dxt5) {
    std::fprintf(stderr, "our blend and export failed\n");
    return 1;
  }
  // Both peaks must be read at this point: the composite copy, the check decodes and the
  // ImageMagick child below would otherwise be counted in.
  const long ourPeak = PeakKiB(RUSAGE_SELF), decoderPeak = PeakKiB(RUSAGE_CHILDREN);

  PixelBuffer composite;
  ReadImagePixels(store.images.at("Final"), composite);
  // DXT1 is compared on colour alone since its channel was set up without alpha; DXT5 is compared
  // on all four channels.
  const double psnrDxt1 = Psnr(Decode(folder + "Out/dxt1.dds"), composite, 3);
  const double psnrDxt5 = Psnr(Decode(folder + "Out/dxt5.dds"), composite, 4);

  // Baseline 1: libsquish compressing the composite alone, cluster fit, as our export does.
  std::vector<std::uint8_t> blocks(static_cast<std::size_t>(squish::GetStorageRequirements(edge, edge, squish::kDxt5)));
  // The buffer is sized for DXT5 and serves both runs. At an edge of 2048 there are 512 x 512
  // blocks, so DXT5 needs 16 bytes each, 4 MiB in all, and DXT1 half of that.
  auto squishStart = Clock::now();
  squish::CompressImage(composite.data.data(), edge, edge, blocks.data(), squish::kDxt1 | squish::kColourClusterFit);
  const double squishDxt1 = SecondsSince(squishStart);
  squishStart = Clock::now();
  squish::CompressImage(composite.data.data(), edge, edge, blocks.data(), squish::kDxt5 | squish::kColourClusterFit);
  const double squishDxt5 = SecondsSince(squishStart);

  // Baseline 2: ImageMagick reading both files, blending and writing cluster-fit DXT5.
  const std::string magickOut = folder + "magick.dds";
  // This time includes starting the process and reading both PNG files, which is why our side of
  // the comparison includes loading.
  const auto magickStart = Clock::now();
  const int magick = Run({"convert", basePath, overlayPath, "-compose", "over", "-composite", "-define",
                          "dds:compression=dxt5", "-define", "dds:cluster-fit=true", "-define", "dds:mipmaps=0",
                          "DDS:" + magickOut});
  const double magickTime = SecondsSince(magickStart);

  // The DXT1 export is left out because ImageMagick writes only a DXT5 file.
  const double ours = loadTime + blendTime + dxt5Time;
  std::printf("texture_bench: %d x %d, blend and DXT1/DXT5 export\n", edge, edge);
  std::printf("  load both (isolated)   %8.3f s\n", loadTime);
  std::printf("  blend                  %8.3f s\n", blendTime);
  std::printf("  export DXT1            %8.3f s   PSNR %.2f dB (RGB vs composite)\n", dxt1Time, psnrDxt1);
  std::printf("  export DXT5            %8.3f s   PSNR %.2f dB (RGBA vs composite)\n", dxt5Time, psnrDxt5);
  std::printf("  peak memory            %8ld MiB (this process), %ld MiB (largest decoder child)\n", ourPeak / 1024,
              decoderPeak / 1024);
  std::printf("  libsquish alone        DXT1 %.3f s, DXT5 %.3f s\n", squishDxt1, squishDxt5);
  std::printf("  ratio export DXT1 / libsquish DXT1   %6.2f\n", dxt1Time / squishDxt1);
  std::printf("  ratio export DXT5 / libsquish DXT5   %6.2f\n", dxt5Time / squishDxt5);
  // ImageMagick is optional: without a working `convert` the other results still stand, and its
  // output is decoded only when it reported success.
  if (magick == 0) {
    const double psnrMagick = Psnr(Decode(magickOut), composite, 4);
    std::printf("  ImageMagick blend + DXT5 %6.3f s   PSNR %.2f dB vs our composite, peak %ld MiB\n", magickTime,
                psnrMagick, PeakKiB(RUSAGE_CHILDREN) / 1024);
    std::printf("  ratio (load + blend + DXT5) / ImageMagick   %.4f (ImageMagick takes %.1f times as long)\n",
                ours / magickTime, magickTime / ours);
  } else {
    std::printf("  ImageMagick baseline did not run (convert exit %d)\n", magick);
  }
  std::filesystem::remove_all(work);
  return 0;
}

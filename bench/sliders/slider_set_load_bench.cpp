// Loads one slider set of 100 sliders with two data files of 5,000 entries each, as the program
// does at start (set file, slider rows on the window-less backend, diff store), and compares the
// time with reading the same files' bytes in the same run.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "morphane/app/slider_app.h"
#include "platform/files.h"
#include "platform/window/window.h"

namespace fs = std::filesystem;

namespace {

constexpr int SLIDERS = 100;
constexpr int ENTRIES_PER_FILE = 5000;
constexpr int RUNS = 7;

using bench::WriteFile;

using bench::PutWord;

// A data file with every entry; indexes spread over a 30,000-vertex body.
std::string DataFile(int seed) {
  std::string bytes;
  // The count comes first, then one 16-byte record per entry (an index and three floats), so a
  // file is 4 + 5000 * 16 = 80,004 bytes.
  PutWord(bytes, ENTRIES_PER_FILE);
  for (int k = 0; k < ENTRIES_PER_FILE; ++k) {
    // Steps of 6 over 30,000 give 5,000 different indexes, so no file repeats one. The seed shifts
    // them: with seed 99 the last entry is 29,994 + 99 = 30,093, which wraps to 93.
    PutWord(bytes, static_cast<std::uint32_t>((k * 6 + seed) % 30000));
    // The float's bit pattern is written, not its rounded value. Entry 0 gets the offsets 0, 0.001
    // and 0.002, and the pattern starts again at entry 97.
    for (int c = 0; c < 3; ++c) PutWord(bytes, std::bit_cast<std::uint32_t>(0.001f * static_cast<float>(k % 97 + c)));
  }
  return bytes;
}

// Returns the paths of every file the load reads.
std::vector<std::string> MakeWorkspace(const fs::path& root) {
  // Paths on this list are relative to `root`, so they can only be opened once the working folder
  // has been changed to it.
  std::vector<std::string> files{"SliderSets\\bench.xml"};
  std::string set = "<SliderSetInfo><SliderSet name=\"Bench\"><SetFolder>Bench</SetFolder>"
                    "<SourceFile>body.nif</SourceFile><OutputPath>out</OutputPath><OutputFile>body</OutputFile>"
                    "<BaseShapeName target=\"BodyTarget\">Body</BaseShapeName>"
                    "<BaseShapeName target=\"HandsTarget\">Hands</BaseShapeName>\n";
  for (int s = 0; s < SLIDERS; ++s) {
    const std::string name = "Slider" + std::to_string(s);
    // Sliders 9, 19 and so on up to 99 are hidden, 10 of the 100.
    set += "<Slider name=\"" + name + "\" small=\"0\" big=\"100\"" + (s % 10 == 9 ? " hidden=\"true\"" : "") + ">";
    // Two files per slider make 200 data files, and with the set file the list holds 201. Both
    // files of a slider have the same content, since the seed is the slider's number.
    for (const char* target : {"BodyTarget", "HandsTarget"}) {
      const std::string file = name + target + ".mrx";
      set += "<datafile name=\"" + name + target + "\" target=\"" + target + "\">" + file + "</datafile>";
      WriteFile(root / "ShapeData" / "Bench" / file, DataFile(s));
      files.push_back("ShapeData\\Bench\\" + file);
    }
    set += "</Slider>\n";
  }
  set += "</SliderSet></SliderSetInfo>\n";
  WriteFile(root / "SliderSets" / "bench.xml", set);
  WriteFile(root / "Config.xml", "<MorphaneConfig><ShapeDataPath>ShapeData</ShapeDataPath></MorphaneConfig>");
  return files;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Keeps the shortest of RUNS runs, without a separate warm-up: a slow first run simply loses to a
// later one.
template <class Work>
double BestOf(Work work) {
  double best = 1e300;
  for (int run = 0; run < RUNS; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, Milliseconds(std::chrono::steady_clock::now() - start));
  }
  return best;
}

// The peak is a high-water mark that never falls during the process, so a reading covers
// everything done before it. That is why the order of the two calls in main matters.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "slider-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;
  const std::vector<std::string> files = MakeWorkspace(root);
  fs::current_path(root);

  std::size_t totalBytes = 0;
  const double readMs = BestOf([&] {
    totalBytes = 0;
    for (const std::string& file : files) {
      std::vector<std::uint8_t> bytes;
      platform::ReadWholeFile(file, bytes);
      totalBytes += bytes.size();
    }
  });
  const long peakBeforeLoad = PeakKilobytes();

  platform::HINSTANCE instance = platform::GetModuleHandle(nullptr);
  platform::WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = platform::DefWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "SliderBenchWindow";
  platform::RegisterClassEx(&windowClass);
  // The load and the release of what it built are timed apart: the program loads at start and keeps
  // the store until it exits. The first load takes its memory fresh from the system, as the program
  // does; later ones reuse what the previous release gave back.
  std::size_t entries = 0;
  double firstLoadMs = 0;
  double loadMs = 1e300;
  double releaseMs = 1e300;
  for (int run = 0; run < RUNS; ++run) {
    platform::HWND window = platform::CreateWindowEx(0, "SliderBenchWindow", "Bench", platform::WS_OVERLAPPEDWINDOW,
                                                     0, 0, 730, 550, nullptr, nullptr, instance, nullptr);
    const auto start = std::chrono::steady_clock::now();
    auto app = std::make_unique<SliderApp>(window, instance);
    app->LoadSliderSets("Bench");
    const auto loaded = std::chrono::steady_clock::now();
    entries = 0;
    for (const auto& [name, set] : app->diffs.sets) entries += set->indices.size();
    const auto counted = std::chrono::steady_clock::now();
    app.reset();
    const auto released = std::chrono::steady_clock::now();
    platform::DestroyWindow(window);
    if (run == 0) firstLoadMs = Milliseconds(loaded - start);
    loadMs = std::min(loadMs, Milliseconds(loaded - start));
    releaseMs = std::min(releaseMs, Milliseconds(released - counted));
  }
  const long peakAfterLoad = PeakKilobytes();

  fs::current_path(fs::temp_directory_path());
  fs::remove_all(root);

  std::printf("slider set load: %d sliders, %zu files, %.1f MB, %zu distinct entries in the diff store\n", SLIDERS,
              files.size(), static_cast<double>(totalBytes) / 1e6, entries);
  std::printf("read the same bytes:   %8.2f ms (best of %d)\n", readMs, RUNS);
  std::printf("first load:            %8.2f ms\n", firstLoadMs);
  std::printf("load the slider set:   %8.2f ms (best of %d)\n", loadMs, RUNS);
  std::printf("release the app:       %8.2f ms (best of %d)\n", releaseMs, RUNS);
  std::printf("ratio first load / read:       %8.2f\n", firstLoadMs / readMs);
  std::printf("ratio load / read:             %8.2f\n", loadMs / readMs);
  std::printf("ratio load and release / read: %8.2f\n", (loadMs + releaseMs) / readMs);
  std::printf("peak memory: %.1f MB after reading, %.1f MB after loading (%.1f MB of file bytes)\n",
              static_cast<double>(peakBeforeLoad) / 1024, static_cast<double>(peakAfterLoad) / 1024,
              static_cast<double>(totalBytes) / 1e6);
  return 0;
}

// Runs morphane's command-line build as its own process on a workspace with a 30,000-vertex body
// and 60 sliders, and prints
//  - one build's time as a ratio to what it cannot avoid: reading the source mesh twice and
//    writing two files of its size, measured in the same run;
//  - a batch of 64 outfits (sharing that body and its slider data) built with --build-all on
//    every processor, as a speed-up over the same batch built one after another in one process
//    (--jobs 1), and the batch's writes alone on every processor: no batch beats --jobs 1 by more
//    than the disk lets those writes go.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/parallel.h"
#include "tools/morphane-example/workspace.h"

extern char** environ;

namespace {

constexpr std::uint32_t BODY_VERTICES = 30000;
constexpr int SLIDERS = 60;
constexpr int RUNS = 9;
constexpr int BATCH_OUTFITS = 64;
constexpr int BATCH_RUNS = 3;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One run of the program with these arguments; false when it could not start or did not exit with 0.
bool RunProgram(const std::vector<std::string>& arguments, double& seconds, long& peakKilobytes) {
  std::vector<std::string> words = {MORPHANE_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  peakKilobytes = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reading the source twice and writing two files of its size, through the same safe save.
bool RunBaseline(const std::string& source, double& seconds) {
  const auto start = Clock::now();
  std::vector<std::uint8_t> first, second;
  if (!platform::ReadWholeFile(source, first) || !platform::ReadWholeFile(source, second)) return false;
  if (!platform::SaveFileSafely("baseline_0.nif", first) || !platform::SaveFileSafely("baseline_1.nif", second)) {
    return false;
  }
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return true;
}

// Every body the batch wrote, saved again over itself through the safe save on `threads` threads.
bool RunBatchWrites(unsigned threads, double& seconds, std::size_t& files) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("GameData")) {
    if (entry.is_regular_file()) paths.push_back(entry.path().string());
  }
  std::vector<std::vector<std::uint8_t>> bodies(paths.size());
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if (!platform::ReadWholeFile(paths[k], bodies[k])) return false;
  }
  std::atomic<bool> saved{true};
  const auto start = Clock::now();
  platform::ForEachInParallel(paths.size(), threads, [&](std::size_t k) {
    if (!platform::SaveFileSafely(paths[k], bodies[k])) saved = false;
  });
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  files = paths.size();
  return saved && files > 0;
}

// The one set of the workspace again under other names, each writing its own bodies.
bool AddBatchOutfits(int count) {
  std::string text;
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadWholeFile("SliderSets/VelquinBody.xml", bytes)) return false;
  text.assign(bytes.begin(), bytes.end());
  const std::size_t begin = text.find("<SliderSet ");
  const std::size_t end = text.find("</SliderSet>");
  if (begin == std::string::npos || end == std::string::npos) return false;
  const std::string set = text.substr(begin, end + 12 - begin);
  std::string batch = "<SliderSetInfo>\n";
  for (int k = 1; k < count; ++k) {
    std::string copy = set;
    const std::string number = std::to_string(k);
    copy.replace(copy.find("name=\"VelquinBody\""), 18, "name=\"Outfit " + number + "\"");
    copy.replace(copy.find("<OutputFile>femalebody<"), 23, "<OutputFile>outfit" + number + "<");
    batch += copy + "\n";
  }
  batch += "</SliderSetInfo>\n";
  return platform::SaveFileSafely("SliderSets/Batch.xml", batch.data(), batch.size());
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "morphane_build_bench: %s (%s)\n", what.c_str(), MORPHANE_PROGRAM);
  return 1;
}

}  // namespace

// The machine's load when the run starts: other work on the processors lowers the speed-up.
std::string LoadAverage() {
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadWholeFile("/proc/loadavg", bytes)) return "unknown";
  std::string text(bytes.begin(), bytes.end());
  return text.substr(0, text.find(' '));
}

int main() {
  const std::string loadAtStart = LoadAverage();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("morphane-build-bench-" + std::to_string(getpid()));
  std::string error;
  if (!morphane_example::WriteWorkspace(folder.string(), morphane_example::LargeWorkspace(BODY_VERTICES, SLIDERS),
                                        error)) {
    return Fail(error);
  }
  std::filesystem::current_path(folder);
  const std::string source = "ShapeData/VelquinBody/velquinbody.nif";
  const std::uintmax_t sourceBytes = std::filesystem::file_size(source);
  std::uintmax_t dataBytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator("ShapeData/VelquinBody")) {
    if (entry.path().extension() == ".mrx") dataBytes += entry.file_size();
  }

  std::vector<double> builds, baselines;
  long peak = 0;
  for (int run = 0; run <= RUNS; ++run) {  // run 0 warms the caches and is not counted
    double build = 0, baseline = 0;
    long runPeak = 0;
    if (!RunProgram({"--build", "VelquinBody"}, build, runPeak) || !RunBaseline(source, baseline)) {
      return Fail("run " + std::to_string(run) + " failed");
    }
    if (run == 0) continue;
    builds.push_back(build);
    baselines.push_back(baseline);
    peak = std::max(peak, runPeak);
  }

  if (!AddBatchOutfits(BATCH_OUTFITS)) return Fail("cannot write the batch's slider sets");
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  std::vector<double> sequential, parallel, writes;
  long batchPeak = 0;
  std::size_t bodies = 0;
  for (int run = 0; run <= BATCH_RUNS; ++run) {
    double one = 0, all = 0;
    long onePeak = 0, allPeak = 0;
    if (!RunProgram({"--build-all", "--jobs", "1"}, one, onePeak) || !RunProgram({"--build-all"}, all, allPeak)) {
      return Fail("batch run " + std::to_string(run) + " failed");
    }
    if (run == 0) continue;
    sequential.push_back(one);
    parallel.push_back(all);
    batchPeak = std::max(batchPeak, allPeak);
  }
  // After the batch runs: a program started from here would count the bodies held here in its peak.
  for (int run = 0; run < BATCH_RUNS; ++run) {
    double written = 0;
    if (!RunBatchWrites(processors, written, bodies)) return Fail("cannot save the batch's bodies again");
    writes.push_back(written);
  }
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);

  const double build = Median(builds), baseline = Median(baselines);
  std::printf("workspace: body of %u vertices, %d sliders, source mesh %ju bytes, slider data %ju bytes\n",
              BODY_VERTICES, SLIDERS, sourceBytes, dataBytes);
  std::printf("morphane --build (whole process), median of %d: %.1f ms, peak memory %.1f MB\n", RUNS, build * 1e3,
              static_cast<double>(peak) / 1024.0);
  std::printf("baseline (read the source twice, write two files of its size): %.2f ms\n", baseline * 1e3);
  std::printf("ratio build / baseline: %.2f (target <= 1.5)\n", build / baseline);
  const double one = Median(sequential), all = Median(parallel);
  std::printf("batch of %d outfits sharing that body and data, median of %d:\n", BATCH_OUTFITS, BATCH_RUNS);
  std::printf("  one after another in one process (--jobs 1): %.0f ms\n", one * 1e3);
  std::printf("  on every processor (N = %u): %.0f ms, peak memory %.1f MB\n", processors, all * 1e3,
              static_cast<double>(batchPeak) / 1024.0);
  const double written = Median(writes);
  std::printf("  its writes alone (the %zu bodies saved again through the safe save on every processor): %.0f ms,\n"
              "  so this disk allows at most a speed-up of %.2f (%.2f N)\n",
              bodies, written * 1e3, one / written, one / written / processors);
  std::printf("load average (1 min) at start: %s, at the end: %s\n", loadAtStart.c_str(), LoadAverage().c_str());
  std::printf("speed-up: %.2f on N = %u processors, %.2f N (target >= 0.8 N)\n", one / all, processors,
              one / all / processors);
  return 0;
}

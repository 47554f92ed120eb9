// Runs the command-line build of morphane as its own process on a workspace with a 30,000-vertex
// body and 60 sliders, and prints its time as a ratio to what the build cannot avoid: reading the
// source mesh twice and writing two files of its size, measured in the same run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/morphane-example/workspace.h"

extern char** environ;

namespace {

constexpr std::uint32_t BODY_VERTICES = 30000;
constexpr int SLIDERS = 60;
constexpr int RUNS = 7;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One run of the program; false when it could not start or did not exit with 0.
bool RunBuild(double& seconds, long& peakKilobytes) {
  char program[] = MORPHANE_PROGRAM;
  char build[] = "--build";
  char outfit[] = "VelquinBody";
  char* arguments[] = {program, build, outfit, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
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

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("morphane-build-bench-" + std::to_string(getpid()));
  std::string error;
  if (!morphane_example::WriteWorkspace(folder.string(), morphane_example::LargeWorkspace(BODY_VERTICES, SLIDERS),
                                        error)) {
    std::fprintf(stderr, "morphane_build_bench: %s\n", error.c_str());
    return 1;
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
    if (!RunBuild(build, runPeak) || !RunBaseline(source, baseline)) {
      std::fprintf(stderr, "morphane_build_bench: run %d failed (%s)\n", run, MORPHANE_PROGRAM);
      return 1;
    }
    if (run == 0) continue;
    builds.push_back(build);
    baselines.push_back(baseline);
    peak = std::max(peak, runPeak);
  }
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);

  const double build = Median(builds), baseline = Median(baselines);
  std::printf("workspace: body of %u vertices, %d sliders, source mesh %ju bytes, slider data %ju bytes\n",
              BODY_VERTICES, SLIDERS, sourceBytes, dataBytes);
  std::printf("morphane --build (whole process), median of %d: %.1f ms, peak memory %.1f MB\n", RUNS, build * 1e3,
              static_cast<double>(peak) / 1024.0);
  std::printf("baseline (read the source twice, write two files of its size): %.2f ms\n", baseline * 1e3);
  std::printf("ratio build / baseline: %.1f\n", build / baseline);
  return 0;
}

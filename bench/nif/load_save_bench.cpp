// Loading and saving a 30,000-vertex body mesh of each edition (the 2011 edition's NiTriShape
// shapes, the 2016 edition's skinned BSTriShape shapes with their skin partitions), against
// reading and writing the same bytes untouched, both through the same file calls, measured in the
// same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "morphane/nif/nif_file.h"
#include "platform/files.h"
#include "tools/meshgen/mesh_builder.h"

namespace {

// Best of `rounds` runs of `iterations` calls, in seconds per call.
double BestSeconds(int rounds, int iterations, const std::function<void()>& work) {
  // Each round times a whole batch and divides by its size, so a batch of 20 calls taking 40 ms
  // counts as 2 ms per call. Keeping the lowest round leaves out those slowed by other work on the
  // machine.
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / iterations);
  }
  return best;
}

// Called inside the timed work as well: a failing call ends the process with 1, so a run that gave
// up early can never pass as a fast one.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "nif_load_save_bench: %s failed\n", what);
  std::exit(1);
}

// Measures one mesh and prints its two ratios.
void Measure(const char* edition, const meshgen::MeshOptions& options, const std::filesystem::path& folder) {
  const std::string source = (folder / "body.nif").string();
  const std::string target = (folder / "out.nif").string();
  Require(meshgen::MakeBodyMesh(options).Save(source) == NIF_OK, "writing the mesh");
  std::vector<std::uint8_t> bytes;
  Require(platform::ReadWholeFile(source, bytes), "reading the mesh");

  const int rounds = 7;
  const int iterations = 20;
  const double copy = BestSeconds(rounds, iterations, [&] {
    std::vector<std::uint8_t> in;
    Require(platform::ReadWholeFile(source, in), "reading");
    Require(platform::SaveFileSafely(target, in), "writing");
  });
  const double mesh = BestSeconds(rounds, iterations, [&] {
    NifFile file;
    Require(file.Load(source) == NIF_OK, "Load");
    Require(file.Save(target) == NIF_OK, "Save");
  });
  const double memoryCopy = BestSeconds(rounds, iterations * 5, [&] {
    std::vector<std::uint8_t> in(bytes);
    std::vector<std::uint8_t> out(in);
    Require(out.size() == bytes.size(), "copy");
  });
  const double memoryMesh = BestSeconds(rounds, iterations * 5, [&] {
    NifFile file;
    Require(file.LoadBytes(bytes.data(), bytes.size()) == NIF_OK, "LoadBytes");
    std::vector<std::uint8_t> out;
    Require(file.Encode(out) && out.size() == bytes.size(), "Encode");
  });

  std::printf("%s edition mesh: %zu bytes, 30000-vertex body plus hands and feet\n", edition, bytes.size());
  std::printf("  file copy in+out       %9.3f ms\n", copy * 1e3);
  std::printf("  Load + Save            %9.3f ms   ratio %.2f\n", mesh * 1e3, mesh / copy);
  std::printf("  memory copy in+out     %9.3f ms\n", memoryCopy * 1e3);
  std::printf("  LoadBytes + Encode     %9.3f ms   ratio %.2f\n", memoryMesh * 1e3, memoryMesh / memoryCopy);
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nif_load_save_bench";
  std::filesystem::create_directories(folder);
  meshgen::MeshOptions options;
  options.bodyVertices = 30000;
  Measure("2011", options, folder);
  options.bsTriShapes = true;
  Measure("2016", options, folder);
  std::filesystem::remove_all(folder);
  return 0;
}

// Small files that once bought gigabytes or minutes, each read in a fresh child process as the
// program reads it: the child's peak memory and time are printed against the input's size and
// against a reference child that only reads the same bytes (or does the same work on a harmless
// input, where the case says so), measured in the same run. Decoded images, one copy per stored image, are
// allowed beside 20 x the input and are shown apart.
#include <fcntl.h>
#include <spawn.h>
#include <stb/stb_image_write.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "morphane/app/main_window.h"
#include "morphane/app/outfit_state.h"
#include "morphane/build/body_build.h"
#include "morphane/nif/nif_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window/window.h"
#include "tintara/image/image_store.h"
#include "tintara/image/isolated_decode.h"
#include "tools/meshgen/mesh_builder.h"

namespace fs = std::filesystem;

namespace {

using bench::WriteFile;

struct Measure {
  double megabytes = 0;      // peak resident memory of the program's own process
  double treeMegabytes = 0;  // the same over it and the helper processes it waited for (decoder)
  double milliseconds = 0;
  bool ok = false;
};

constexpr double MEGABYTE = 1 << 20;

// Runs `work` in a child; its peak memory as the kernel counted it, and its time.
Measure InChild(const std::function<bool()>& work) {
  std::fflush(nullptr);
  int channel[2];
  if (pipe(channel) != 0) std::exit(1);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const bool ok = work();
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const ssize_t written = write(channel[1], &self.ru_maxrss, sizeof self.ru_maxrss);
    std::_Exit(ok && written == sizeof self.ru_maxrss ? 0 : 1);
  }
  close(channel[1]);
  long selfPeak = 0;
  const bool told = read(channel[0], &selfPeak, sizeof selfPeak) == sizeof selfPeak;
  close(channel[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Measure m;
  m.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  m.treeMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
  m.megabytes = told ? static_cast<double>(selfPeak) / 1024 : m.treeMegabytes;
  m.ok = told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m;
}

bool ReadAll(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(file, bytes)) return false;
  }
  return true;
}

std::uint64_t SizeOf(const std::vector<std::string>& files) {
  std::uint64_t size = 0;
  for (const std::string& file : files) size += fs::file_size(file);
  return size;
}

struct Case {
  std::string name;
  std::vector<std::string> inputs;  // the files the work reads
  std::function<bool()> work;
  std::uint64_t inputBytes = 0;     // when not the files' size
  // The pixels of the images the work decodes or makes, one copy per stored image: the memory
  // the target allows beyond 20 x the input.
  std::uint64_t imageBytes = 0;
  // The child measured against: by default one that reads the input's files and nothing else.
  std::function<bool()> baseline = nullptr;
  // An image file whose decoder process is measured too, run on it alone.
  std::string decoded = {};
};

// The peak of the decoder program decoding `file` by itself, its pixels sent to nowhere; negative
// when it fails. The program's own peak does not include it: it ends its decoders without
// waiting for them. Spawned without a copy of this process's memory, which would count.
double DecoderAloneMegabytes(const std::string& file) {
  const std::string program = DecoderProgramPath();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), nullptr};
  pid_t child = 0;
  const bool started = !program.empty() && posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return -1;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? static_cast<double>(usage.ru_maxrss) / 1024 : -1;
}

void Report(const Case& c) {
  const double input = static_cast<double>(c.inputBytes ? c.inputBytes : SizeOf(c.inputs)) / MEGABYTE;
  const Measure base = InChild(c.baseline ? c.baseline : [&] { return ReadAll(c.inputs); });
  const Measure run = InChild(c.work);
  // The child starts with the bench's own memory: what the work adds is its peak less a reader's.
  const double added = std::max(0.0, run.megabytes - base.megabytes);
  const double images = static_cast<double>(c.imageBytes) / MEGABYTE;
  const double beyond = std::max(0.0, added - images);
  std::printf("%-48s %6.2f MB in | peak %7.1f MB, adds %7.1f MB", c.name.c_str(), input, run.megabytes, added);
  if (c.imageBytes) std::printf(" = %.1f MB of images + %.1f MB", images, beyond);
  std::printf(" = %6.1f x input | %8.1f ms = %7.1f x reference\n", beyond / input, run.milliseconds,
              run.milliseconds / std::max(base.milliseconds, 0.001));
  if (run.treeMegabytes > run.megabytes + 1) {
    std::printf("%-48s (its decoder process, which has its own limit, peaked at %.1f MB)\n", "", run.treeMegabytes);
  }
  if (!c.decoded.empty()) {
    const double decoder = DecoderAloneMegabytes(c.decoded);
    if (decoder < 0) std::printf("%-48s (its decoder, run on the file alone, failed)\n", "");
    else std::printf("%-48s (its decoder, run on the file alone, peaks at %.1f MB = %.1f MB of images + %.1f MB = %.1f x input)\n",
                     "", decoder, images, std::max(0.0, decoder - images), std::max(0.0, decoder - images) / input);
  }
  if (!run.ok) std::printf("%-48s (the work reported a failure)\n", "");
}

// ---- a mesh of a million empty blocks besides a small body, built into both bodies

std::string MakeBlockFlood(const fs::path& root) {
  meshgen::MeshOptions options;
  options.bodyVertices = 240;
  options.handVertices = 60;
  options.feetVertices = 40;
  NifFile mesh = meshgen::MakeBodyMesh(options);
  mesh.header.blockTypes.push_back("NiExtraData");
  mesh.header.numBlockTypes = static_cast<std::uint16_t>(mesh.header.blockTypes.size());
  const auto type = static_cast<std::uint16_t>(mesh.header.blockTypes.size() - 1);
  for (int b = 0; b < 1000000; ++b) {
    mesh.header.blockTypeIndex.push_back(type);
    mesh.header.blockSizes.push_back(0);
    mesh.blocks.emplace_back();
  }
  mesh.header.numBlocks = static_cast<std::uint32_t>(mesh.blocks.size());
  fs::create_directories(root / "ShapeData" / "Flood");
  fs::create_directories(root / "Data" / "meshes");
  const std::string path = (root / "ShapeData" / "Flood" / "body.nif").string();
  if (mesh.Save(path) != NIF_OK) std::exit(1);
  return path;
}

bool BuildFlood(const fs::path& root) {
  BodyBuildInput input;
  input.shapeDataPath = (root / "ShapeData").string() + "\\";
  input.skyrimDataPath = (root / "Data").string() + "\\";
  input.setFolder = "Flood";
  input.sourceFile = "body.nif";
  input.outputPath = "meshes";
  input.outputFile = "flood";
  input.baseShapes = {{"Body", "BaseShape"}};
  DiffStore diffs;
  BodyBuildReport report;
  return BuildBodyMeshes(input, diffs, report) == BUILD_OK;
}

// ---- slider sets, loaded as the program loads them at start: each in a working folder of its
// own, as the set the main window shows first

using bench::PutWord;

std::string SliderSetHead(const std::string& folder) {
  return std::string("<SliderSetInfo><SliderSet name=\"") + START_OUTFIT + "\"><SetFolder>" + folder +
         "</SetFolder><SourceFile>body.nif</SourceFile><OutputPath>out</OutputPath><OutputFile>body</OutputFile>"
         "<BaseShapeName target=\"BodyTarget\">Body</BaseShapeName>\n";
}

void WriteConfig(const fs::path& folder) {
  WriteFile(folder / "Config.xml", "<MorphaneConfig><ShapeDataPath>ShapeData</ShapeDataPath></MorphaneConfig>");
}

// One data file of 1.6 MB named by `lines` <datafile> lines.
std::vector<std::string> MakeSharedDataFile(const fs::path& folder, int lines) {
  WriteConfig(folder);
  std::string data;
  constexpr std::uint32_t ENTRIES = 100000;
  PutWord(data, ENTRIES);
  for (std::uint32_t k = 0; k < ENTRIES; ++k) {
    PutWord(data, k);
    for (int c = 0; c < 3; ++c) PutWord(data, 0x3A83126Fu);  // 0.001
  }
  WriteFile(folder / "ShapeData" / "Shared" / "big.mrx", data);
  std::string set = SliderSetHead("Shared");
  for (int s = 0; s < lines; ++s) {
    set += "<Slider name=\"S" + std::to_string(s) + "\" small=\"0\" big=\"100\"><datafile name=\"D" +
           std::to_string(s) + "\" target=\"BodyTarget\">big.mrx</datafile></Slider>\n";
  }
  WriteFile(folder / "SliderSets" / "shared.xml", set + "</SliderSet></SliderSetInfo>\n");
  return {(folder / "SliderSets" / "shared.xml").string(), (folder / "ShapeData" / "Shared" / "big.mrx").string()};
}

// With `named` false every slider is the smallest element there is, <Slider name=""/>.
std::vector<std::string> MakeEmptySliders(const fs::path& folder, int sliders, bool named) {
  WriteConfig(folder);
  std::string set = SliderSetHead("Many");
  for (int s = 0; s < sliders; ++s) set += named ? "<Slider name=\"S" + std::to_string(s) + "\"/>\n" : "<Slider name=\"\"/>\n";
  WriteFile(folder / "SliderSets" / "many.xml", set + "</SliderSet></SliderSetInfo>\n");
  return {(folder / "SliderSets" / "many.xml").string()};
}

// The program's start: its main window with every control, the first outfit loaded.
bool StartInFolder(const fs::path& folder) {
  fs::current_path(folder);
  return StartMainWindow(platform::GetModuleHandle(nullptr), platform::SW_SHOWNORMAL);
}

// ---- a texture of 16384 x 16384 grey pixels that compresses to a few hundred kilobytes

std::string MakeGreyPng(const fs::path& root) {
  constexpr int EDGE = 16384;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(EDGE) * EDGE, 128);
  const std::string path = (root / "Textures" / "grey.png").string();
  fs::create_directories(root / "Textures");
  if (!stbi_write_png(path.c_str(), EDGE, EDGE, 1, grey.data(), EDGE)) std::exit(1);
  return path;
}

// The same pixels as a run-length TGA of 128-pixel runs: 4 MB.
std::string MakeGreyTga(const fs::path& root) {
  constexpr int EDGE = 16384;
  std::vector<std::uint8_t> file(18, 0);
  file[2] = 11, file[13] = EDGE >> 8, file[15] = EDGE >> 8, file[16] = 8, file[17] = 0x20;
  for (std::size_t run = 0; run < static_cast<std::size_t>(EDGE) * EDGE / 128; ++run) file.insert(file.end(), {0xFF, 128});
  const fs::path path = root / "Textures" / "grey.tga";
  fs::create_directories(root / "Textures");
  WriteFile(path, std::string(file.begin(), file.end()));
  return path.string();
}

bool LoadTexture(const std::string& path) {
  InitImageLibrary();
  ImageStore store;
  return store.Load("grey", path, false) != 0;
}

// ---- a texture set definition asking for a composite of `size` pixels a side from two small
// images, blended as tintara's composite is: the catalogue read from SetDefs, both inputs loaded

constexpr int SMALL_EDGE = 64;

std::vector<std::string> MakeSizedSet(const fs::path& folder, int size) {
  WriteFile(folder / "SetDefs" / "Sized.xml",
            "<?xml version=\"1.0\" ?>\n<TextureSet Name=\"Sized\"><Path>tex\\sized</Path>\n"
            "  <SubSet Name=\"All\"><Channel Name=\"Color\"><FileName>all</FileName><FileFormat>dds</FileFormat>\n"
            "    <Size>" + std::to_string(size) + "</Size><CompressTex>0</CompressTex></Channel></SubSet>\n"
            "</TextureSet>\n");
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SMALL_EDGE) * SMALL_EDGE * 4, 200);
  std::vector<std::string> files = {(folder / "SetDefs" / "Sized.xml").string()};
  for (const char* name : {"source.png", "library.png"}) {
    const std::string path = (folder / name).string();
    if (!stbi_write_png(path.c_str(), SMALL_EDGE, SMALL_EDGE, 4, pixels.data(), SMALL_EDGE * 4)) std::exit(1);
    files.push_back(path);
  }
  return files;
}

// True when the composite was made, or refused for its size as the program refuses it.
bool BlendAtTheSetsSize(const fs::path& folder) {
  fs::current_path(folder);
  InitImageLibrary();
  ImageStore store;
  store.catalog.LoadSetDefs();
  const int size = store.catalog.GetTextureSize("Sized", "Color", "All");
  if (!store.Load("Source", "source.png", false) || !store.Load("Mod", "library.png", false)) return false;
  return store.Blend("Source", "Mod", "Final", size) || size > MAX_BLEND_EDGE;
}

std::uint64_t Rgba(std::uint64_t edge) { return edge * edge * 4; }

// ---- paths

std::string Components(std::size_t count) {
  std::string path;
  path.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) path += "a\\";
  return path;
}

bool Resolve(const std::string& path) {
  std::string posix;
  platform::ResolvePath(path, posix);
  return true;
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "hostile-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;

  const std::string flood = MakeBlockFlood(root);
  const std::vector<std::string> shared200 = MakeSharedDataFile(root / "shared", 200);
  const std::vector<std::string> empty = MakeEmptySliders(root / "many", 100000, true);
  const std::vector<std::string> unnamed = MakeEmptySliders(root / "unnamed", 100000, false);
  const std::string grey = MakeGreyPng(root);
  const std::string greyTga = MakeGreyTga(root);
  const std::vector<std::string> set16384 = MakeSizedSet(root / "set16384", 16384);
  const std::vector<std::string> set8192 = MakeSizedSet(root / "set8192", MAX_BLEND_EDGE);
  MakeSizedSet(root / "set64", SMALL_EDGE);
  // The same blend of a size that costs nothing: what remains is what the size itself buys.
  const auto blend64 = [&] { return BlendAtTheSetsSize(root / "set64"); };
  const std::string threeHundredThousand = Components(300000);
  const std::string million = Components(1000000);
  const std::string tenMegabytes(10 << 20, 'x');
  WriteFile(root / "paths" / "300000.txt", threeHundredThousand);
  WriteFile(root / "paths" / "1000000.txt", million);
  WriteFile(root / "paths" / "10MB.txt", tenMegabytes);

  std::printf("hostile inputs: peak memory and time of a child process reading each as the program does\n");
  const Case cases[] = {
      {"mesh: 1,000,000 empty blocks, loaded", {flood}, [&] { return NifFile().Load(flood) == NIF_OK; }},
      {"mesh: 1,000,000 empty blocks, both bodies built", {flood}, [&] { return BuildFlood(root); }},
      {"slider set: 200 <datafile> lines, one 1.6 MB file", shared200, [&] { return StartInFolder(root / "shared"); }},
      {"slider set: 100,000 empty sliders", empty, [&] { return StartInFolder(root / "many"); }},
      {"slider set: 100,000 x <Slider name=\"\"/>", unnamed, [&] { return StartInFolder(root / "unnamed"); }},
      {"texture: 16384 x 16384 grey PNG (1 GiB decoded)", {grey}, [&] { return LoadTexture(grey); }, 0, Rgba(16384),
       [&] {
         InitImageLibrary();
         return ReadAll({grey});
       },
       grey},
      {"texture: 16384 x 16384 grey run-length TGA (1 GiB decoded)", {greyTga}, [&] { return LoadTexture(greyTga); },
       0, Rgba(16384),
       [&] {
         InitImageLibrary();
         return ReadAll({greyTga});
       },
       greyTga},
      {"texture set: <Size>16384</Size> (against 64)", set16384, [&] { return BlendAtTheSetsSize(root / "set16384"); },
       0, 0, blend64},
      {"texture set: <Size>8192</Size> (against 64)", set8192, [&] { return BlendAtTheSetsSize(root / "set8192"); }, 0,
       3 * Rgba(MAX_BLEND_EDGE), blend64},
      {"path: 300,000 components", {(root / "paths" / "300000.txt").string()},
       [&] { return Resolve(threeHundredThousand); }},
      {"path: 1,000,000 components", {(root / "paths" / "1000000.txt").string()}, [&] { return Resolve(million); }},
      {"path: a 10 MB data folder", {(root / "paths" / "10MB.txt").string()}, [&] { return Resolve(tenMegabytes); }},
  };
  for (const Case& c : cases) Report(c);

  fs::current_path(fs::temp_directory_path());
  fs::remove_all(root);
  return 0;
}

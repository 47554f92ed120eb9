// Feeds arbitrary bytes, as an XML file, to the readers of slider sets, presets and texture set
// definitions, then asks every question the programs ask of what they read.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "morphane/sliders/preset_store.h"
#include "morphane/sliders/slider_set_files.h"
#include "tintara/sets/texture_set_catalog.h"

namespace {

// Opening with "wb" drops the previous input, so an empty input leaves an empty file and needs no
// write. Failures abort, since the readers would otherwise run on stale or partial data.
void WriteFile(const char* path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace

// Runs once before the first input. The readers look in folders relative to the working folder, so
// it is moved to a new temporary one that has the three they expect.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/xml-readers-fuzz-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
  for (const char* sub : {"SliderSets", "SliderPresets", "SetDefs"}) {
    if (mkdir(sub, 0777) != 0) std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The same bytes go to each kind of reader, whichever format they resemble.
  WriteFile("SliderSets/f.xml", data, size);
  WriteFile("SliderPresets/f.xml", data, size);
  WriteFile("SetDefs/f.xml", data, size);

  SliderSetScan scan;
  // The first scan, for a fixed name, serves to collect the outfit names found in the input.
  // Scanning again with each of those makes the readers follow entries that really match.
  ScanSliderSetFiles("Body", scan);
  for (const std::string& name : scan.outfitNames) {
    SliderSetScan again;
    ScanSliderSetFiles(name, again);
    PresetStore presets;
    LoadPresetFiles(name, presets);
    std::vector<std::string> presetNames;
    presets.GetNames(presetNames);
  }

  TextureSetCatalog catalog;
  catalog.LoadSetDefs();
  std::vector<std::string> sets;
  catalog.GetSetNames(sets);
  // Each level asks only with names the level above returned, so the lookups reach entries that
  // were actually parsed. The results are dropped; what counts is that the calls finish without a
  // crash.
  for (const std::string& set : sets) {
    std::vector<std::string> channels;
    catalog.GetChannelNames(set, channels);
    for (const std::string& channel : channels) {
      std::vector<std::string> subSets;
      catalog.GetSubSetNames(set, channel, subSets);
      for (const std::string& subSet : subSets) {
        catalog.GetTexturePath(set, channel, subSet);
        catalog.GetTextureSize(set, channel, subSet);
      }
    }
  }
  return 0;
}

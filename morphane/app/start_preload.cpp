#include "morphane/app/start_preload.h"

#include <map>
#include <string>
#include <system_error>
#include <thread>

#include "morphane/app/load_config.h"
#include "morphane/app/outfit_state.h"
#include "morphane/sliders/slider_set_files.h"

namespace {

// Joined before the program ends, whether or not its cache was taken.
struct Preload {
  std::thread thread;
  std::shared_ptr<SliderDataCache> cache;
  ~Preload() {
    if (thread.joinable()) thread.join();
  }
};

Preload preload;

// The files LoadSliderSets reads for the start outfit, found the same way.
void ReadStartOutfitData(SliderDataCache& cache) {
  std::map<std::string, std::string> config;
  LoadMorphaneConfig(config);
  SliderSetScan scan;
  if (!ScanSliderSetFiles(START_OUTFIT, scan)) return;
  const std::string shapeDataPath = config["ShapeDataPath"];
  for (const SliderSetDef& set : scan.matches) {
    for (const SliderDef& slider : set.sliders) {
      for (const SliderDataFileDef& file : slider.dataFiles) {
        cache.Load(SliderDataPath(shapeDataPath, set.setFolder, file.fileName));
      }
    }
  }
}

}  // namespace

void BeginStartOutfitPreload() {
  if (preload.cache) return;
  preload.cache = std::make_shared<SliderDataCache>();
  try {
    preload.thread = std::thread(ReadStartOutfitData, std::ref(*preload.cache));
  } catch (const std::system_error&) {
    // No thread to be had: the rows' own loading reads the files.
  }
}

std::shared_ptr<SliderDataCache> TakeStartOutfitData() {
  if (preload.thread.joinable()) preload.thread.join();
  std::shared_ptr<SliderDataCache> cache = std::move(preload.cache);
  return cache ? cache : std::make_shared<SliderDataCache>();
}

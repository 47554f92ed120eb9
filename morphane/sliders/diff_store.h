#pragma once
// Slider data: sparse per-vertex offsets loaded under a data name and bound to one target shape.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "morphane/nif/vector3.h"
#include "morphane/sliders/slider_data.h"
#include "morphane/sliders/slider_data_cache.h"

class DiffStore {
 public:
  std::map<std::string, std::shared_ptr<const SliderData>> sets;  // data name -> offsets (never null)
  std::map<std::string, std::string> setTargets;                  // data name -> target name
  // Where files are read; stores of several outfits built together share one.
  std::shared_ptr<SliderDataCache> cache = std::make_shared<SliderDataCache>();

  // 0 loaded, 1 the file cannot be opened (the store is left as it was). Replaces any set and
  // target held under the data name.
  std::int32_t LoadSet(const std::string& dataName, const std::string& targetName,
                       const std::string& path);
  // The set under the name, entered empty when absent.
  const SliderData& GetSet(const std::string& dataName);
  // The set under the name when it was loaded for this target, else nullptr; looked up as GetSet
  // does.
  const SliderData* SetForTarget(const std::string& dataName, const std::string& targetName);
  // Adds offset x weight to each listed vertex, only when the name was loaded for this target.
  // Entries whose index lies outside the vertex list are skipped.
  void ApplySet(const std::string& dataName, const std::string& targetName, float weight,
                std::vector<Vector3>& vertices);
};

// Writes a slider data file through the safe save: 0 written, 1 it cannot be written.
std::int32_t SaveDiffFile(const std::string& path, const DiffSet& set);

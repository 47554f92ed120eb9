#include "morphane/sliders/slider_data.h"

#include <algorithm>

const Vector3* FindOffset(const SliderData& data, std::int32_t index) {
  const auto found = std::lower_bound(data.indices.begin(), data.indices.end(), index);
  if (found == data.indices.end() || *found != index) return nullptr;
  return &data.offsets[static_cast<std::size_t>(found - data.indices.begin())];
}

SliderData ToSliderData(const DiffSet& set) {
  SliderData data;
  data.indices.reserve(set.size());
  data.offsets.reserve(set.size());
  for (const auto& [index, offset] : set) {
    data.indices.push_back(index);
    data.offsets.push_back(offset);
  }
  return data;
}

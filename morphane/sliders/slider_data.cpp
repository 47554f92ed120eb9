#include "morphane/sliders/slider_data.h"

#include <algorithm>

const Vector3* FindOffset(const SliderData& data, std::int32_t index) {
  const auto found = std::lower_bound(data.indices.begin(), data.indices.end(), index);
  if (found == data.indices.end() || *found != index) return nullptr;
  return &data.offsets[static_cast<std::size_t>(found - data.indices.begin())];
}

void AddOffsets(const SliderData& data, float weight, std::vector<Vector3>& vertices) {
  const std::size_t count = data.indices.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::int32_t index = data.indices[k];
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) continue;
    const Vector3& offset = data.offsets[k];
    Vector3& v = vertices[static_cast<std::size_t>(index)];
    v.x = offset.x * weight + v.x;
    v.y = offset.y * weight + v.y;
    v.z = offset.z * weight + v.z;
  }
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

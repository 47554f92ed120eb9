#include "morphane/sliders/slider_data.h"

#include <algorithm>

const Vector3* FindOffset(const SliderData& data, std::int32_t index) {
  const auto found = std::lower_bound(data.indices.begin(), data.indices.end(), index);
  if (found == data.indices.end() || *found != index) return nullptr;
  return &data.offsets[static_cast<std::size_t>(found - data.indices.begin())];
}

namespace {

void Add(Vector3& v, const Vector3& offset, float weight) {
  v.x = offset.x * weight + v.x;
  v.y = offset.y * weight + v.y;
  v.z = offset.z * weight + v.z;
}

// Calls add(index, offset) for every entry whose index lies within `size`, in order.
template <class Add>
void EachOffsetBelow(const SliderData& data, std::size_t size, Add add) {
  const std::size_t count = data.indices.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::int32_t index = data.indices[k];
    if (index < 0 || static_cast<std::size_t>(index) >= size) continue;
    add(static_cast<std::size_t>(index), data.offsets[k]);
  }
}

}  // namespace

void AddOffsets(const SliderData& data, float weight, std::vector<Vector3>& vertices) {
  EachOffsetBelow(data, vertices.size(), [&](std::size_t i, const Vector3& offset) { Add(vertices[i], offset, weight); });
}

void AddOffsets(const SliderData& data, float weightA, std::vector<Vector3>& a, float weightB,
                std::vector<Vector3>& b) {
  EachOffsetBelow(data, std::min(a.size(), b.size()), [&](std::size_t i, const Vector3& offset) {
    Add(a[i], offset, weightA);
    Add(b[i], offset, weightB);
  });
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

#include "morphane/sliders/diff_store.h"

#include "morphane/sliders/diff_file.h"
#include "platform/files.h"

std::int32_t DiffStore::LoadSet(const std::string& dataName, const std::string& targetName,
                                const std::string& path) {
  std::shared_ptr<const SliderData> data = cache->Load(path);
  if (!data) return 1;
  sets[dataName] = std::move(data);
  setTargets[dataName] = targetName;
  return 0;
}

const SliderData& DiffStore::GetSet(const std::string& dataName) {
  static const std::shared_ptr<const SliderData> empty = std::make_shared<const SliderData>();
  std::shared_ptr<const SliderData>& held = sets[dataName];
  if (!held) held = empty;
  return *held;
}

void DiffStore::ApplySet(const std::string& dataName, const std::string& targetName, float weight,
                         std::vector<Vector3>& vertices) {
  const SliderData& data = GetSet(dataName);
  if (setTargets[dataName] != targetName) return;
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

std::int32_t SaveDiffFile(const std::string& path, const DiffSet& set) {
  return platform::SaveFileSafely(path, EncodeDiffFile(ToSliderData(set))) ? 0 : 1;
}

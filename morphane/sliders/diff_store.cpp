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

const SliderData* DiffStore::SetForTarget(const std::string& dataName, const std::string& targetName) {
  const SliderData& data = GetSet(dataName);
  return setTargets[dataName] == targetName ? &data : nullptr;
}

void DiffStore::ApplySet(const std::string& dataName, const std::string& targetName, float weight,
                         std::vector<Vector3>& vertices) {
  if (const SliderData* data = SetForTarget(dataName, targetName)) AddOffsets(*data, weight, vertices);
}

std::int32_t SaveDiffFile(const std::string& path, const DiffSet& set) {
  return platform::SaveFileSafely(path, EncodeDiffFile(ToSliderData(set))) ? 0 : 1;
}

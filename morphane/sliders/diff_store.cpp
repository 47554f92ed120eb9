/*
 * Holds slider offsets by data name and adds them, weighted, to a shape's vertices. LoadSet fills
 * the offsets and the target name under the same key, and ApplySet changes nothing unless its
 * target matches the stored one.
 */
#include "morphane/sliders/diff_store.h"

#include "morphane/sliders/diff_file.h"
#include "platform/files.h"

std::int32_t DiffStore::LoadSet(const std::string& dataName, const std::string& targetName,
                                const std::string& path) {
  std::vector<std::uint8_t> bytes;
  // The file is read before either map is touched, so a failed read keeps the earlier set and
  // target.
  if (!platform::ReadWholeFile(path, bytes)) return 1;
  GetSet(dataName) = DecodeDiffFile(bytes);
  setTargets[dataName] = targetName;
  return 0;
}

DiffSet& DiffStore::GetSet(const std::string& dataName) { return sets[dataName]; }

void DiffStore::ApplySet(const std::string& dataName, const std::string& targetName, float weight,
                         std::vector<Vector3>& vertices) {
  const DiffSet& set = GetSet(dataName);
  if (setTargets[dataName] != targetName) return;
  for (const auto& [index, offset] : set) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) continue;
    Vector3& v = vertices[static_cast<std::size_t>(index)];
    // Offsets add to the current position, so several sets accumulate: 10 with offset 2 at weight
    // 0.5 becomes 11.
    v.x = offset.x * weight + v.x;
    v.y = offset.y * weight + v.y;
    v.z = offset.z * weight + v.z;
  }
}

std::int32_t SaveDiffFile(const std::string& path, const DiffSet& set) {
  return platform::SaveFileSafely(path, EncodeDiffFile(set)) ? 0 : 1;
}

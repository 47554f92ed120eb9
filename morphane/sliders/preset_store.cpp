/*
 * Stores big and small slider values per preset and answers lookups of either half. Set merges
 * into what is already held, and a negative half marks a value the preset does not give, which the
 * getters report as not found.
 */
#include "morphane/sliders/preset_store.h"

namespace {

const PresetEntry* FindEntry(const PresetStore& store, const std::string& presetName,
                             const std::string& sliderName) {
  auto preset = store.presets.find(presetName);
  if (preset == store.presets.end()) return nullptr;
  auto entry = preset->second.find(sliderName);
  return entry == preset->second.end() ? nullptr : &entry->second;
}

// NaN fails this comparison too, so it counts as not given.
bool Given(float half) { return half >= 0; }

// The member pointer picks the half, letting both getters share one lookup; value is left
// untouched when the result is false.
bool FindHalf(const PresetStore& store, const std::string& presetName, const std::string& sliderName,
              float PresetEntry::*half, float& value) {
  const PresetEntry* entry = FindEntry(store, presetName, sliderName);
  if (!entry || !Given(entry->*half)) return false;
  value = entry->*half;
  return true;
}

}  // namespace

void PresetStore::Set(const std::string& presetName, const std::string& sliderName, float big,
                      float small) {
  auto preset = presets.find(presetName);
  if (preset == presets.end()) {
    presets[presetName][sliderName] = PresetEntry{Given(big) ? big : -1, Given(small) ? small : -1};
    return;
  }
  // The starting pair matters when one half is missing: Set with (0.5, -1) gives (0.5, 0) here, so
  // GetSmall finds 0, but (0.5, -1) in a new preset, where GetSmall finds nothing.
  PresetEntry& entry = preset->second.try_emplace(sliderName, PresetEntry{0, 0}).first->second;
  if (Given(big)) entry.big = big;
  if (Given(small)) entry.small = small;
}

bool PresetStore::GetBig(const std::string& presetName, const std::string& sliderName,
                         float& value) const {
  return FindHalf(*this, presetName, sliderName, &PresetEntry::big, value);
}

bool PresetStore::GetSmall(const std::string& presetName, const std::string& sliderName,
                           float& value) const {
  return FindHalf(*this, presetName, sliderName, &PresetEntry::small, value);
}

void PresetStore::GetNames(std::vector<std::string>& names) const {
  for (const auto& preset : presets) names.push_back(preset.first);
}

void PresetStore::Clear() { presets.clear(); }

/*
 * Answers questions by set name: FindSet locates the set, and the rest of the question is passed
 * on to it. LoadSetDefs appends to the list, so Clear has to come first when the definitions are
 * to be read afresh. The name getters here replace the caller's list, whereas those of TextureSet
 * append to it.
 */
#include "tintara/sets/texture_set_catalog.h"

int TextureSetCatalog::SetCount() const { return static_cast<int>(sets.size()); }

// A linear, case-sensitive search. When two sets share a name, GetSetNames lists both but only the
// earlier can be reached by name.
const TextureSet* TextureSetCatalog::FindSet(const std::string& setName) const {
  for (const auto& set : sets) {
    if (set->name == setName) return set.get();
  }
  return nullptr;
}

void TextureSetCatalog::GetSetNames(std::vector<std::string>& names) const {
  names.clear();
  for (const auto& set : sets) names.push_back(set->name);
}

void TextureSetCatalog::GetChannelNames(const std::string& setName, std::vector<std::string>& names) const {
  names.clear();
  if (const TextureSet* set = FindSet(setName)) set->GetChannelNames(names);
}

void TextureSetCatalog::GetSubSetNames(const std::string& setName, const std::string& channelName,
                                       std::vector<std::string>& names) const {
  names.clear();
  if (const TextureSet* set = FindSet(setName)) set->GetSubSetNames(channelName, names);
}

std::string TextureSetCatalog::GetTexturePath(const std::string& setName, const std::string& channelName,
                                              const std::string& subSetName) const {
  const TextureSet* set = FindSet(setName);
  return set ? set->GetTexturePath(channelName, subSetName) : "";
}

std::int32_t TextureSetCatalog::GetTextureSize(const std::string& setName, const std::string& channelName,
                                               const std::string& subSetName) const {
  const TextureSet* set = FindSet(setName);
  return set ? set->GetTextureSize(channelName, subSetName) : 0;
}

// Destroys the sets, so pointers obtained from FindSet must not be used afterwards.
void TextureSetCatalog::Clear() { sets.clear(); }

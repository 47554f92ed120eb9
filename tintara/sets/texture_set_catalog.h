#pragma once
// Every texture set of the definition files in "SetDefs\*.xml", in load order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tintara/sets/texture_set.h"

class TextureSetCatalog {
 public:
  // Files in directory-listing order, sets in document order; equal names are all kept.
  std::vector<std::unique_ptr<TextureSet>> sets;

  // Appends the sets of every readable definition file below the working folder.
  void LoadSetDefs();

  int SetCount() const;
  // The first set of that name, or null.
  const TextureSet* FindSet(const std::string& setName) const;
  void GetSetNames(std::vector<std::string>& names) const;
  void GetChannelNames(const std::string& setName, std::vector<std::string>& names) const;
  void GetSubSetNames(const std::string& setName, const std::string& channelName,
                      std::vector<std::string>& names) const;
  // "" and 0 when no set has that name.
  std::string GetTexturePath(const std::string& setName, const std::string& channelName,
                             const std::string& subSetName) const;
  std::int32_t GetTextureSize(const std::string& setName, const std::string& channelName,
                              const std::string& subSetName) const;
  void Clear();
};

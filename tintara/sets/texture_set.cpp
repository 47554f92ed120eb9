/*
 * Keeps the output textures of one set in a map and answers lookups on them. AddChannel stores
 * under the key that ChannelKey builds, and FindFile rebuilds that key from the same pair, so the
 * path, size and pixel format lookups all depend on the two agreeing.
 */
#include "tintara/sets/texture_set.h"

std::string PixelFormatForFlags(std::int32_t flags) {
  const bool uncompressed = (flags & CHANNEL_UNCOMPRESSED) != 0;
  const bool alpha = (flags & CHANNEL_HAS_ALPHA) != 0;
  if (uncompressed) return alpha ? "RGBA" : "RGB";
  return alpha ? "DXT5" : "DXT1";
}

std::string ChannelKey(const std::string& channelName, const std::string& subSetName) {
  return channelName + "-" + subSetName;
}

// A repeated pair overwrites the earlier entry, so the last definition wins, while the channel
// name stays listed once. The pixel format is worked out here from the flags, so changing the
// flags of a stored entry later would leave it stale.
void TextureSet::AddChannel(const std::string& subSetName, const std::string& channelName,
                            const std::string& fileName, const std::string& fileFormat, std::int32_t size,
                            std::int32_t flags) {
  channels.insert(channelName);
  ChannelFile& file = files[ChannelKey(channelName, subSetName)];
  file.fileName = fileName;
  file.fileFormat = fileFormat;
  file.size = size;
  file.flags = flags;
  file.pixelFormat = PixelFormatForFlags(flags);
}

// Appends in sorted order without clearing what the list already holds.
void TextureSet::GetChannelNames(std::vector<std::string>& names) const {
  names.insert(names.end(), channels.begin(), channels.end());
}

void TextureSet::GetSubSetNames(const std::string& channelName, std::vector<std::string>& names) const {
  for (const auto& [key, file] : files) {
    if (key.find(channelName) == std::string::npos) continue;
    const std::size_t dash = key.find('-');
    if (dash == std::string::npos) continue;
    // For the key "Diffuse-Body" the dash is at index 7, so "Body" is added.
    names.push_back(key.substr(dash + 1));
  }
}

// The pointer refers into the map and stays valid until that entry is removed.
const ChannelFile* TextureSet::FindFile(const std::string& channelName, const std::string& subSetName) const {
  auto found = files.find(ChannelKey(channelName, subSetName));
  return found == files.end() ? nullptr : &found->second;
}

std::string TextureSet::GetTexturePath(const std::string& channelName, const std::string& subSetName) const {
  const ChannelFile* file = FindFile(channelName, subSetName);
  if (!file) return "";
  return path + "\\" + subSetName + "\\" + file->fileName + "." + file->fileFormat;
}

std::int32_t TextureSet::GetTextureSize(const std::string& channelName, const std::string& subSetName) const {
  const ChannelFile* file = FindFile(channelName, subSetName);
  return file ? file->size : 0;
}

std::string TextureSet::GetPixelFormat(const std::string& channelName, const std::string& subSetName) const {
  const ChannelFile* file = FindFile(channelName, subSetName);
  return file ? file->pixelFormat : "";
}

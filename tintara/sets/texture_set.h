#pragma once
// One texture set of the definition files: its folder, and for every channel of every sub-set the
// output texture it describes.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// Bits of ChannelFile::flags.
constexpr std::int32_t CHANNEL_UNCOMPRESSED = 1;
constexpr std::int32_t CHANNEL_HAS_ALPHA = 2;

// "RGBA", "RGB", "DXT5" or "DXT1" for the two flag bits.
std::string PixelFormatForFlags(std::int32_t flags);

struct ChannelFile {
  std::string fileName;
  std::string fileFormat;
  std::string pixelFormat;
  std::int32_t flags = 0;
  std::int32_t size = 0;
};

class TextureSet {
 public:
  std::string name;
  std::string path;
  // Keyed by channel name + "-" + sub-set name.
  std::map<std::string, ChannelFile> files;
  std::set<std::string> channels;

  void AddChannel(const std::string& subSetName, const std::string& channelName, const std::string& fileName,
                  const std::string& fileFormat, std::int32_t size, std::int32_t flags);
  void GetChannelNames(std::vector<std::string>& names) const;
  // Every key holding the channel name anywhere and a "-" contributes what follows its first "-".
  void GetSubSetNames(const std::string& channelName, std::vector<std::string>& names) const;
  // path\sub-set\fileName.fileFormat. A pair the set does not hold gives "", 0 and "".
  std::string GetTexturePath(const std::string& channelName, const std::string& subSetName) const;
  std::int32_t GetTextureSize(const std::string& channelName, const std::string& subSetName) const;
  std::string GetPixelFormat(const std::string& channelName, const std::string& subSetName) const;
  // The entry of the pair, or null.
  const ChannelFile* FindFile(const std::string& channelName, const std::string& subSetName) const;
};

std::string ChannelKey(const std::string& channelName, const std::string& subSetName);

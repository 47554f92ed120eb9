#pragma once
// Slider data files read once: every data name, slider and outfit that names the same file (by
// whatever path) shares one record. Several threads may load through one cache at once.
#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <utility>

#include "morphane/sliders/slider_data.h"
#include "platform/files.h"

class SliderDataCache {
 public:
  // The file's record, read now or earlier; null when it cannot be read. A file that changed on
  // disk since it was read is read again.
  std::shared_ptr<const SliderData> Load(const std::string& path);

 private:
  // Locks taken shared to find what is there, alone only to change it: the outfits of a batch
  // look up the same files at once.
  struct Entry {
    std::shared_mutex lock;
    platform::FileStamp stamp;
    std::shared_ptr<const SliderData> data;
  };

  // Where a path was found: looked up once, checked by the stamp each time after.
  std::string Resolved(const std::string& path);

  std::shared_mutex lock;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::shared_ptr<Entry>> entries;  // device, inode
  std::map<std::string, std::string> resolved;  // path as given -> POSIX path
};

#include "morphane/sliders/slider_data_cache.h"

#include <mutex>
#include <vector>

#include "morphane/sliders/diff_file.h"
#include "platform/paths.h"

namespace {

std::shared_ptr<const SliderData> Read(const std::string& path) {
  // The file's bytes are needed only while decoding: one buffer per thread serves every file.
  thread_local std::vector<std::uint8_t> bytes;
  if (!platform::ReadWholeFile(path, bytes)) return nullptr;
  return std::make_shared<const SliderData>(DecodeDiffFile(bytes));
}

}  // namespace

std::string SliderDataCache::Resolved(const std::string& path) {
  {
    std::shared_lock<std::shared_mutex> held(lock);
    const auto found = resolved.find(path);
    if (found != resolved.end()) return found->second;
  }
  const std::string posix = platform::ToPosixPath(path);
  std::unique_lock<std::shared_mutex> held(lock);
  resolved[path] = posix;
  return posix;
}

std::shared_ptr<const SliderData> SliderDataCache::Load(const std::string& path) {
  platform::FileStamp stamp;
  if (!platform::GetPosixFileStamp(Resolved(path), stamp)) {
    // Gone from where it was found (or never there): looked up afresh next time.
    {
      std::unique_lock<std::shared_mutex> held(lock);
      resolved.erase(path);
    }
    if (!platform::GetFileStamp(path, stamp)) return Read(path);
  }
  const std::pair<std::uint64_t, std::uint64_t> key{stamp.device, stamp.inode};
  std::shared_ptr<Entry> entry;
  {
    std::shared_lock<std::shared_mutex> held(lock);
    const auto found = entries.find(key);
    if (found != entries.end()) entry = found->second;
  }
  if (!entry) {
    std::unique_lock<std::shared_mutex> held(lock);
    std::shared_ptr<Entry>& slot = entries[key];
    if (!slot) slot = std::make_shared<Entry>();
    entry = slot;
  }
  {
    std::shared_lock<std::shared_mutex> held(entry->lock);
    if (entry->data && entry->stamp == stamp) return entry->data;
  }
  // Only readers of this one file wait for each other, and only while it is read.
  std::unique_lock<std::shared_mutex> held(entry->lock);
  if (entry->data && entry->stamp == stamp) return entry->data;
  std::shared_ptr<const SliderData> data = Read(path);
  if (!data) return nullptr;
  entry->stamp = stamp;
  entry->data = data;
  return data;
}

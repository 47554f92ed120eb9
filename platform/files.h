#pragma once
// Reading and writing files by Windows-style paths. Every writer of the project saves through
// SafeFile: a temporary file in the destination folder, every write and the close checked, then a
// rename over the destination, so a failed save never leaves a truncated file behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Readers take only regular files, each kind with its own upper size: a device, a FIFO or a link
// to one is refused as a file that cannot be opened, so none streams for ever or blocks the program.
// Meshes and slider data: the largest body sets are tens of megabytes.
constexpr std::uint64_t MAX_DATA_FILE_SIZE = 256ull << 20;

// False (and `bytes` empty) for anything but a regular file of at most `maxSize` bytes, or a
// failed read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                   std::uint64_t maxSize = MAX_DATA_FILE_SIZE);
// True for a regular file (or a link to one) of at most `maxSize` bytes, for readers that open
// the file by name themselves.
bool IsReadableFile(const std::string& path, std::uint64_t maxSize);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Tells one version of a file from another: which file it is (device and inode, whatever path
// names it), its size and the time of its last change.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
// False when nothing can be found at the path.
bool GetFileStamp(const std::string& path, FileStamp& stamp);
// The same for a path ResolvePath already gave.
bool GetPosixFileStamp(const std::string& posixPath, FileStamp& stamp);

// True when the path, links followed as far as it exists, lies below `root` (or is it): nothing is
// made through a link that leads out of the folder it is meant for.
bool RealPathStaysBelow(const std::string& path, const std::string& root);

// The file a save to the path writes (a link is saved where it points), spelt so that two
// spellings of one file on the case-blind file systems data files come from give one key: equal
// keys, one file.
std::string SavedFileKey(const std::string& path);

class SafeFile {
 public:
  SafeFile() = default;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  ~SafeFile();  // abandons an uncommitted save

  // Creates the temporary file beside `destination`, first removing temporaries an interrupted
  // save of it left; false when the folder cannot be written. A linked destination or folder is
  // followed only while it stays below `root` (by default the destination's own folder): false,
  // and outsideRoot set, where it leads out.
  bool Open(const std::string& destination, const std::string& root = {});
  bool Write(const void* data, std::size_t size);
  // Flushes and closes the temporary file; false when any write or the close failed. Files saved
  // as a set are all closed before the first is committed.
  bool Close();
  // Closes (unless closed) and renames over the destination; false (and the destination
  // untouched) when any write, the close or the rename failed.
  bool Commit();
  void Abandon();

  bool outsideRoot = false;

 private:
  std::string tempPath;  // POSIX path of the temporary file every write goes into
  std::FILE* file = nullptr;
  std::string destinationPath;
  bool failed = false;
  bool closed = false;
};

// SafeFile in one call.
bool SaveFileSafely(const std::string& path, const void* data, std::size_t size, const std::string& root = {});
inline bool SaveFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           const std::string& root = {}) {
  return SaveFileSafely(path, bytes.data(), bytes.size(), root);
}

}  // namespace platform

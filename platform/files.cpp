#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/paths.h"

namespace platform {

namespace {
std::string FolderOf(const std::string& posixPath) {
  auto slash = posixPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return posixPath.substr(0, slash);
}

std::string NameOf(const std::string& posixPath) {
  auto slash = posixPath.rfind('/');
  return slash == std::string::npos ? posixPath : posixPath.substr(slash + 1);
}

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}
}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return false;
  // Read straight into a buffer of the file's size: growing it chunk by chunk copies every byte
  // again on each growth. The loop still reads to the end, should the file be larger than it said.
  struct stat st {};
  const std::size_t expected =
      fstat(fileno(file), &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  bytes.resize(expected + 1);
  std::size_t filled = 0;
  for (;;) {
    filled += std::fread(bytes.data() + filled, 1, bytes.size() - filled, file);
    if (filled < bytes.size()) break;
    bytes.resize(bytes.size() * 2);
  }
  const bool ok = !std::ferror(file);
  std::fclose(file);
  bytes.resize(filled);
  return ok;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(ToPosixPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return stat(ToPosixPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GetFileStamp(const std::string& path, FileStamp& stamp) {
  struct stat st {};
  if (stat(ToPosixPath(path).c_str(), &st) != 0) return false;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.changedSeconds = st.st_mtim.tv_sec;
  stamp.changedNanoseconds = st.st_mtim.tv_nsec;
  return true;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  std::string posix;
  if (!ResolvePath(path, posix)) return nullptr;
  struct stat st {};
  // A folder opens under Linux for reading; under Windows it does not, and callers expect that.
  if (stat(posix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
  return std::fopen(posix.c_str(), mode);
}

SafeFile::~SafeFile() { Abandon(); }

bool SafeFile::Open(const std::string& destination) {
  Abandon();
  failed = false;
  if (!ResolvePath(destination, destinationPath)) return false;
  // A linked destination (mod managers deploy files as links) is saved where the link points, so
  // the link stays and the file it shares gets the new content, as a plain write would give it.
  struct stat link {};
  if (lstat(destinationPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* target = realpath(destinationPath.c_str(), nullptr)) {
      destinationPath = target;
      std::free(target);
    }
  }
  struct stat existing {};
  if (stat(destinationPath.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return false;
  // A file the user made read-only is not replaced, as a plain open for writing would refuse it.
  if (access(destinationPath.c_str(), F_OK) == 0 && access(destinationPath.c_str(), W_OK) != 0) return false;

  std::string pattern = FolderOf(destinationPath) + "/." + NameOf(destinationPath) + ".tmp-XXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  // The new file gets the mode the destination has, or a normal file's mode.
  mode_t mode = (stat(destinationPath.c_str(), &existing) == 0) ? (existing.st_mode & 07777)
                                                                 : (0666 & ~CurrentUmask());
  fchmod(fd, mode);
  file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    unlink(pattern.c_str());
    return false;
  }
  tempPath = pattern;
  return true;
}

bool SafeFile::Write(const void* data, std::size_t size) {
  if (!file || failed) return false;
  if (size > 0 && std::fwrite(data, 1, size, file) != size) failed = true;
  return !failed;
}

bool SafeFile::Commit() {
  if (!file) return false;
  bool ok = !failed && std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
  ok = (std::fclose(file) == 0) && ok;
  file = nullptr;
  ok = ok && std::rename(tempPath.c_str(), destinationPath.c_str()) == 0;
  if (!ok) unlink(tempPath.c_str());
  tempPath.clear();
  return ok;
}

void SafeFile::Abandon() {
  if (file) {
    std::fclose(file);
    file = nullptr;
  }
  if (!tempPath.empty()) {
    unlink(tempPath.c_str());
    tempPath.clear();
  }
}

bool SaveFileSafely(const std::string& path, const void* data, std::size_t size) {
  SafeFile file;
  return file.Open(path) && file.Write(data, size) && file.Commit();
}

}  // namespace platform

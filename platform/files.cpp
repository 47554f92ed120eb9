#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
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

bool IsRegularUpTo(const struct stat& st, std::uint64_t maxSize) {
  return S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= maxSize;
}

// Looked at before it is opened (opening some devices does something), then opened without
// blocking (a FIFO without a writer would block an open for ever) and looked at again, in case
// it changed in between.
// The open file and, in `st`, what it is.
int OpenRegularFile(const std::string& path, std::uint64_t maxSize, struct stat& st) {
  std::string posix;
  if (!ResolvePath(path, posix) || stat(posix.c_str(), &st) != 0 || !IsRegularUpTo(st, maxSize)) return -1;
  const int fd = open(posix.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &st) != 0 || !IsRegularUpTo(st, maxSize)) {
    close(fd);
    return -1;
  }
  return fd;
}
}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::uint64_t maxSize) {
  struct stat st {};
  const int fd = OpenRegularFile(path, maxSize, st);
  if (fd < 0) {
    bytes.clear();
    return false;
  }
  // Read straight into a buffer of the file's size: growing it chunk by chunk copies every byte
  // again on each growth. The loop still reads to the end, should the file be larger than it said
  // (files of /proc say 0), but never past the limit. A buffer read into before is read over as it
  // is: only what it grows by is zero-filled first, and the end is cut where the file ends.
  const std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(maxSize, SIZE_MAX - 1)) + 1;
  bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, limit));
  std::size_t filled = 0;
  bool ok = true;
  for (;;) {
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    filled += static_cast<std::size_t>(got);
    if (filled == limit) {
      ok = false;
      break;
    }
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, limit));
  }
  close(fd);
  bytes.resize(ok ? filled : 0);
  return ok;
}

bool IsReadableFile(const std::string& path, std::uint64_t maxSize) {
  struct stat st {};
  const int fd = OpenRegularFile(path, maxSize, st);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(ToPosixPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return stat(ToPosixPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GetFileStamp(const std::string& path, FileStamp& stamp) { return GetPosixFileStamp(ToPosixPath(path), stamp); }

bool GetPosixFileStamp(const std::string& posixPath, FileStamp& stamp) {
  struct stat st {};
  if (stat(posixPath.c_str(), &st) != 0) return false;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.changedSeconds = st.st_mtim.tv_sec;
  stamp.changedNanoseconds = st.st_mtim.tv_nsec;
  return true;
}

SafeFile::~SafeFile() { Abandon(); }

namespace {
std::string RealPath(const std::string& posixPath) {
  char* real = realpath(posixPath.c_str(), nullptr);
  if (!real) return {};
  std::string path = real;
  std::free(real);
  return path;
}

// Both real paths: `path` is `root` or lies below it.
bool IsBelow(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// What an interrupted save of `name` leaves behind: the temporary file mkstemp named
// ".NAME.tmp-" and six letters or digits.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  const std::string prefix = "." + name + ".tmp-";
  std::vector<std::string> stale;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName.size() != prefix.size() + 6 || entryName.compare(0, prefix.size(), prefix) != 0) continue;
    if (std::all_of(entryName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entryName.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
      stale.push_back(folder + "/" + entryName);
    }
  }
  closedir(dir);
  for (const std::string& path : stale) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
  }
}

// Where a save to the resolved path writes: its folder as it really is, and a linked destination
// (mod managers deploy files as links) followed, so the link stays and the file it shares gets the
// new content, as a plain write would give it; a link to nothing is replaced. Empty when the
// folder does not exist.
std::string SaveDestination(const std::string& resolved) {
  const std::string folder = RealPath(FolderOf(resolved));
  if (folder.empty()) return {};
  std::string destination = (folder == "/" ? "" : folder) + "/" + NameOf(resolved);
  struct stat link {};
  if (lstat(destination.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    const std::string target = RealPath(destination);
    if (!target.empty()) destination = target;
  }
  return destination;
}
}  // namespace

namespace {
// The real path of the part of `posix` that exists, with the missing rest as written; empty when
// nothing of it can be resolved or the rest climbs with "..".
std::string RealAsFarAsItExists(std::string posix) {
  std::string rest;
  for (;;) {
    const std::string real = RealPath(posix.empty() ? "." : posix);
    if (!real.empty()) return (real == "/" && !rest.empty() ? "" : real) + rest;
    if (posix.empty() || posix == "." || posix == "/") return {};
    const auto slash = posix.rfind('/');
    const std::string name = slash == std::string::npos ? posix : posix.substr(slash + 1);
    if (name == "..") return {};
    if (name != ".") rest = "/" + name + rest;
    posix.resize(slash == std::string::npos ? 0 : (slash == 0 ? 1 : slash));
  }
}
}  // namespace

bool RealPathStaysBelow(const std::string& path, const std::string& root) {
  std::string posix;
  std::string rootPosix;
  if (!ResolvePath(path, posix) || !ResolvePath(root, rootPosix)) return false;
  const std::string real = RealAsFarAsItExists(posix);
  const std::string realRoot = RealAsFarAsItExists(rootPosix);
  return !real.empty() && !realRoot.empty() && IsBelow(real, realRoot);
}

std::string SavedFileKey(const std::string& path) {
  const std::string resolved = ToPosixPath(path);
  const std::string destination = SaveDestination(resolved);
  std::string key = destination.empty() ? resolved : destination;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

bool SafeFile::Open(const std::string& destination, const std::string& root) {
  Abandon();
  failed = false;
  closed = false;
  outsideRoot = false;
  std::string resolved;
  if (!ResolvePath(destination, resolved)) return false;
  // The destination's own folder as it really is (before any link is followed) is the root of a
  // save that names none.
  const std::string folder = RealPath(FolderOf(resolved));
  destinationPath = SaveDestination(resolved);
  if (folder.empty() || destinationPath.empty()) return false;
  // Links are followed only as far as the root: one leading out of it would have a file from a
  // download write anywhere.
  const std::string realRoot = root.empty() ? folder : RealPath(ToPosixPath(root));
  if (realRoot.empty() || !IsBelow(destinationPath, realRoot)) {
    outsideRoot = true;
    return false;
  }
  struct stat existing {};
  if (stat(destinationPath.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return false;
  // A file the user made read-only is not replaced, as a plain open for writing would refuse it.
  if (access(destinationPath.c_str(), F_OK) == 0 && access(destinationPath.c_str(), W_OK) != 0) return false;

  RemoveStaleTemporaries(FolderOf(destinationPath), NameOf(destinationPath));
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

bool SafeFile::Close() {
  if (closed) return !failed;
  if (!file) return false;
  bool ok = !failed && std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
  ok = (std::fclose(file) == 0) && ok;
  file = nullptr;
  closed = true;
  failed = !ok;
  return ok;
}

bool SafeFile::Commit() {
  if (tempPath.empty()) return false;
  const bool ok = Close() && std::rename(tempPath.c_str(), destinationPath.c_str()) == 0;
  if (!ok) unlink(tempPath.c_str());
  tempPath.clear();
  closed = false;
  return ok;
}

void SafeFile::Abandon() {
  closed = false;
  if (file) {
    std::fclose(file);
    file = nullptr;
  }
  if (!tempPath.empty()) {
    unlink(tempPath.c_str());
    tempPath.clear();
  }
}

bool SaveFileSafely(const std::string& path, const void* data, std::size_t size, const std::string& root) {
  SafeFile file;
  return file.Open(path, root) && file.Write(data, size) && file.Commit();
}

}  // namespace platform

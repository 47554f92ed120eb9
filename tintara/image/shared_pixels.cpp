#include "tintara/image/shared_pixels.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

MappedPixels::MappedPixels(int width, int height, std::size_t size, int file)
    : width(width), height(height), data(MapPixelMemory(file, size)), size(size), file(file) {}

MappedPixels::~MappedPixels() { UnmapPixels(data, size, file); }

MappedPixels::MappedPixels(MappedPixels&& other) noexcept
    : width(other.width), height(other.height), data(other.data), size(other.size), file(other.file) {
  other.data = nullptr;
  other.file = -1;
}

MappedPixels& MappedPixels::operator=(MappedPixels&& other) noexcept {
  if (this != &other) {
    UnmapPixels(data, size, file);
    width = other.width;
    height = other.height;
    size = other.size;
    data = std::exchange(other.data, nullptr);
    file = std::exchange(other.file, -1);
  }
  return *this;
}

void MappedPixels::Release() {
  data = nullptr;
  file = -1;
}

int CreatePixelMemory(std::size_t size) {
  const int file = memfd_create("tintara-pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (file < 0) return -1;
  // Sealed before anyone else sees it: a decoder that shrank it would make the store's mapping
  // fault, one that grew it could take memory past its limits.
  if (ftruncate(file, static_cast<off_t>(size)) != 0 ||
      fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
    close(file);
    return -1;
  }
  return file;
}

std::uint8_t* MapPixelMemory(int file, std::size_t size) {
  struct stat info {};
  if (size == 0 || fstat(file, &info) != 0 || info.st_size < 0 || static_cast<std::size_t>(info.st_size) < size) {
    return nullptr;
  }
  void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  return data == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(data);
}

void UnmapPixels(std::uint8_t* data, std::size_t size, int file) {
  if (data) munmap(data, size);
  if (file >= 0) close(file);
}

namespace {

// One byte goes with the descriptor: a message without data would not be delivered on a stream socket.
struct DescriptorMessage {
  char byte = 'M';
  iovec data{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr header{};

  DescriptorMessage() {
    header.msg_iov = &data;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
  }
};

}  // namespace

bool SendPixelMemory(int socket, int file) {
  DescriptorMessage message;
  cmsghdr* control = CMSG_FIRSTHDR(&message.header);
  control->cmsg_level = SOL_SOCKET;
  control->cmsg_type = SCM_RIGHTS;
  control->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(control), &file, sizeof(int));
  ssize_t sent = 0;
  // No SIGPIPE when the decoder is already gone.
  while ((sent = sendmsg(socket, &message.header, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
  }
  return sent == 1;
}

int ReceivePixelMemory(int socket) {
  DescriptorMessage message;
  ssize_t got = 0;
  while ((got = recvmsg(socket, &message.header, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
  }
  if (got != 1 || (message.header.msg_flags & MSG_CTRUNC) != 0) return -1;
  for (cmsghdr* control = CMSG_FIRSTHDR(&message.header); control; control = CMSG_NXTHDR(&message.header, control)) {
    if (control->cmsg_level == SOL_SOCKET && control->cmsg_type == SCM_RIGHTS &&
        control->cmsg_len == CMSG_LEN(sizeof(int))) {
      int file = -1;
      std::memcpy(&file, CMSG_DATA(control), sizeof(int));
      return file;
    }
  }
  return -1;
}

#include "tintara/image/decoder_process.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "tintara/image/decoded_stream.h"
#include "tintara/image/pixel_buffer.h"
#include "tintara/image/shared_pixels.h"

namespace {

// Writes every byte of the pieces, in as few calls as the system allows. Spliced, the pipe takes
// the pages themselves instead of a copy; it still refers to them after the call returns.
bool WriteAll(std::vector<iovec> pieces, bool spliced) {
  std::size_t first = 0;
  while (first < pieces.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - first, IOV_MAX));
    ssize_t written = spliced ? vmsplice(STDOUT_FILENO, pieces.data() + first, count, 0)
                             : writev(STDOUT_FILENO, pieces.data() + first, count);
    if (written < 0 && errno == EINTR) continue;
    // Standard output that is no pipe takes plain writes.
    if (written < 0 && spliced && (errno == EBADF || errno == EINVAL)) {
      spliced = false;
      continue;
    }
    if (written <= 0) return false;
    auto left = static_cast<std::size_t>(written);
    while (first < pieces.size() && left >= pieces[first].iov_len) left -= pieces[first++].iov_len;
    if (left > 0) {
      pieces[first].iov_base = static_cast<std::uint8_t*>(pieces[first].iov_base) + left;
      pieces[first].iov_len -= left;
    }
  }
  return true;
}

}  // namespace

void LimitDecoderProcess() {
  const rlimit memory{DECODER_ADDRESS_SPACE, DECODER_ADDRESS_SPACE};
  const rlimit cpu{DECODER_CPU_SECONDS, DECODER_CPU_SECONDS};
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_AS, &memory);
  setrlimit(RLIMIT_CPU, &cpu);
  setrlimit(RLIMIT_CORE, &noCore);
}

namespace {

// The room PixelRoom gave: memory shared with the store, or this process's own for a pipe.
struct Room {
  bool asked = false;
  bool shared = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t* data = nullptr;
  // Makes the shared room's pages ahead of the decoder's writes, until it is no longer needed.
  std::thread preparing;
  std::atomic<bool> prepared{false};

  void StopPreparing() {
    prepared = true;
    if (preparing.joinable()) preparing.join();
  }
  ~Room() { StopPreparing(); }
};

Room room;

// In small pages (shared memory has no large ones) every first write to a page would stop the
// decoder for the system to make it.
void PreparePages(std::uint8_t* data, std::size_t size) {
  constexpr std::size_t CHUNK = 1 << 20;
  for (std::size_t at = 0; at < size && !room.prepared; at += CHUNK) {
    madvise(data + at, std::min(CHUNK, size - at), MADV_POPULATE_WRITE);
  }
}

bool OutputIsSocket() {
  struct stat info {};
  return fstat(STDOUT_FILENO, &info) == 0 && S_ISSOCK(info.st_mode);
}

// Sends the pixels down standard output.
int StreamPixels(std::uint32_t width, std::uint32_t height, const std::uint8_t* data, bool bottomUp) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<iovec> pieces;
  if (bottomUp) {
    for (std::uint32_t y = height; y-- > 0;) pieces.push_back({const_cast<std::uint8_t*>(data) + y * row, row});
  } else {
    pieces.push_back({const_cast<std::uint8_t*>(data), row * height});
  }
  // The pipe holds the pixels' own pages until the store has read them, so nothing may touch
  // them again: the process ends here, with nothing freed (saves the copy into the pipe and
  // the pipe's fresh pages, about 4 of the 55 ms a 2048 x 2048 PNG takes).
  if (!WriteAll(std::move(pieces), true)) return DECODER_FAILED;
  _exit(DECODER_OK);
}

bool SendHeader(std::uint32_t width, std::uint32_t height) {
  DecodedStreamHeader header;
  header.width = width;
  header.height = height;
  return WriteAll({{&header, sizeof header}}, false);
}

// Reads exactly `size` bytes from standard output (the store's socket).
bool ReadFromStore(void* buffer, std::size_t size) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = read(STDOUT_FILENO, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

bool ReceiveRequest(std::string& path) {
  DecodedStreamHeader request;
  if (!OutputIsSocket() || !ReadFromStore(&request, sizeof request) || request.magic != REQUEST_STREAM_MAGIC ||
      request.width == 0 || request.width > MAX_REQUEST_PATH) {
    return false;
  }
  path.assign(request.width, '\0');
  return ReadFromStore(path.data(), path.size());
}

std::uint8_t* PixelRoom(std::uint32_t width, std::uint32_t height) {
  if (room.asked || width == 0 || height == 0 || width > MAX_DECODED_EDGE || height > MAX_DECODED_EDGE) return nullptr;
  room.asked = true;
  room.shared = OutputIsSocket();
  if (!SendHeader(width, height)) return nullptr;
  const std::size_t size = static_cast<std::size_t>(width) * height * 4;
  if (room.shared) {
    const int memory = ReceivePixelMemory(STDOUT_FILENO);
    if (memory < 0) return nullptr;
    room.data = MapPixelMemory(memory, size);
    close(memory);
    if (room.data) room.preparing = std::thread(PreparePages, room.data, size);
  } else {
    // Left unset: the decoder fills every byte.
    room.data = new (std::nothrow) std::uint8_t[size];
  }
  if (room.data) {
    room.width = width;
    room.height = height;
  }
  return room.data;
}

int SendPixelRoom() {
  if (!room.data) return DECODER_FAILED;
  // The store has the pixels once this process has ended.
  room.StopPreparing();
  if (room.shared) {
    DecodedStreamHeader done;
    done.magic = DONE_STREAM_MAGIC;
    return WriteAll({{&done, sizeof done}}, false) ? DECODER_OK : DECODER_FAILED;
  }
  return StreamPixels(room.width, room.height, room.data, false);
}

int SendDecodedPixels(std::uint32_t width, std::uint32_t height, const std::uint8_t* data, bool bottomUp) {
  if (!data) return DECODER_FAILED;
  if (!room.asked && !OutputIsSocket()) {
    if (width == 0 || height == 0 || width > MAX_DECODED_EDGE || height > MAX_DECODED_EDGE) return DECODER_FAILED;
    if (!SendHeader(width, height)) return DECODER_FAILED;
    return StreamPixels(width, height, data, bottomUp);
  }
  if (!room.asked && !PixelRoom(width, height)) return DECODER_FAILED;
  if (!room.data) return DECODER_FAILED;
  if (width != room.width || height != room.height) {
    return SendRefusal("the decoded image is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, not the " + std::to_string(room.width) + " x " + std::to_string(room.height) +
                       " its file gives");
  }
  if (data != room.data) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (std::uint32_t y = 0; y < height; ++y) std::memcpy(room.data + y * row, data + (bottomUp ? height - 1 - y : y) * row, row);
  } else if (bottomUp) {
    FlipRows(room.data, static_cast<std::size_t>(width) * 4, height);
  }
  return SendPixelRoom();
}

int SendRefusal(const std::string& reason) {
  room.StopPreparing();
  DecodedStreamHeader header;
  header.magic = REFUSED_STREAM_MAGIC;
  header.width = static_cast<std::uint32_t>(std::min<std::size_t>(reason.size(), MAX_REFUSAL_LENGTH));
  WriteAll({{&header, sizeof header}, {const_cast<char*>(reason.data()), header.width}}, false);
  return DECODER_FAILED;
}

#include "tintara/image/decoder_process.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "tintara/image/decoded_stream.h"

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

int SendDecodedPixels(std::uint32_t width, std::uint32_t height, const std::uint8_t* data, bool bottomUp) {
  if (!data || width == 0 || height == 0 || width > MAX_DECODED_EDGE || height > MAX_DECODED_EDGE) {
    return DECODER_FAILED;
  }
  DecodedStreamHeader header;
  header.width = width;
  header.height = height;
  if (!WriteAll({{&header, sizeof header}}, false)) return DECODER_FAILED;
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

int SendRefusal(const std::string& reason) {
  DecodedStreamHeader header;
  header.magic = REFUSED_STREAM_MAGIC;
  header.width = static_cast<std::uint32_t>(std::min<std::size_t>(reason.size(), MAX_REFUSAL_LENGTH));
  WriteAll({{&header, sizeof header}, {const_cast<char*>(reason.data()), header.width}}, false);
  return DECODER_FAILED;
}

#include "tintara/image/isolated_decode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>

#include "platform/files.h"
#include "platform/helper_programs.h"
#include "tintara/image/decoded_stream.h"
#include "tintara/image/decoder_start.h"

namespace {

// A child that stops making progress without using CPU (blocked) is killed after this long.
constexpr auto DECODER_WALL_TIME = std::chrono::seconds(60);

using Clock = std::chrono::steady_clock;

// Reads up to `size` bytes, fewer only at the end of the stream; -1 on error or timeout.
long long ReadUpTo(int fd, void* buffer, std::size_t size, Clock::time_point deadline) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return -1;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return -1;
    const ssize_t got = read(fd, bytes + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

bool ReadExactly(int fd, void* buffer, std::size_t size, Clock::time_point deadline) {
  return ReadUpTo(fd, buffer, size, deadline) == static_cast<long long>(size);
}

// True for a refusal header, with `failure` its reason.
bool ReadRefusal(int fd, const DecodedStreamHeader& header, std::string& failure, Clock::time_point deadline) {
  if (header.magic != REFUSED_STREAM_MAGIC || header.width > MAX_REFUSAL_LENGTH) return false;
  std::string reason(header.width, '\0');
  if (ReadExactly(fd, reason.data(), reason.size(), deadline)) failure = reason;
  return true;
}

// The room's pages are made here while the decoder works, ahead of its writes (in small pages, as
// shared memory has them, it would otherwise stop for each), until it is done or gone.
void PrepareRoom(int channel, MappedPixels& room) {
  constexpr std::size_t CHUNK = 1 << 21;
  for (std::size_t at = 0; at < room.size; at += CHUNK) {
    pollfd done{channel, POLLIN, 0};
    if (poll(&done, 1, 0) != 0) return;
    madvise(room.data + at, std::min(CHUNK, room.size - at), MADV_POPULATE_WRITE);
  }
}

// The decoder announces the image's size; the store makes room of exactly that size (once it is
// within the limits), or takes that of `reused`, and hands it over; the decoder writes the pixels
// into it and says it is done, or still refuses the file.
bool ReceivePixels(int channel, MappedPixels& reused, MappedPixels& pixels, std::string& failure,
                   Clock::time_point deadline) {
  DecodedStreamHeader header;
  if (!ReadExactly(channel, &header, sizeof header, deadline) || ReadRefusal(channel, header, failure, deadline)) {
    return false;
  }
  if (header.magic != DECODED_STREAM_MAGIC || header.width == 0 || header.height == 0 ||
      header.width > MAX_DECODED_EDGE || header.height > MAX_DECODED_EDGE) {
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(header.width) * header.height * 4;
  const bool fresh = !reused.data || reused.size != size;
  MappedPixels room = std::move(reused);
  if (fresh) {
    room = MappedPixels();
    const int memory = CreatePixelMemory(size);
    if (memory < 0) return false;
    room = MappedPixels(0, 0, size, memory);
  }
  room.width = static_cast<int>(header.width);
  room.height = static_cast<int>(header.height);
  if (!room.data || !SendPixelMemory(channel, room.file)) return false;
  if (fresh) PrepareRoom(channel, room);
  DecodedStreamHeader end;
  if (!ReadExactly(channel, &end, sizeof end, deadline) || ReadRefusal(channel, end, failure, deadline) ||
      end.magic != DONE_STREAM_MAGIC) {
    return false;
  }
  pixels = std::move(room);
  return true;
}

}  // namespace

std::vector<std::string> DecoderProgramPlaces() {
  return platform::HelperProgramPlaces(DECODER_PROGRAM_NAME, "tintara");
}

std::string DecoderProgramPath() { return platform::FindHelperProgram(DECODER_PROGRAM_NAME, "tintara"); }

bool DecodeIsolated(const std::string& posixPath, MappedPixels& pixels, std::string& failure) {
  failure.clear();
  MappedPixels reused = std::move(pixels);
  // A device or a FIFO would stream or block in the decoder until its limits end it; a file larger
  // than its address space cannot be decoded in it.
  if (!platform::IsReadableFile(posixPath, DECODER_ADDRESS_SPACE)) return false;
  const std::string program = DecoderProgramPath();
  if (program.empty()) {
    const std::vector<std::string> places = DecoderProgramPlaces();
    failure = std::string("the image decoder ") + DECODER_PROGRAM_NAME + " is missing: it was looked for as ";
    for (std::size_t i = 0; i < places.size(); ++i)
      failure += (i ? " and " : "") + std::filesystem::path(places[i]).lexically_normal().string();
    return false;
  }

  const DecoderChild child = StartDecoding(program, posixPath);
  if (child.pid < 0) return false;
  // While this one decodes, the next one starts.
  StartDecoderAhead(program);
  const bool received = ReceivePixels(child.channel, reused, pixels, failure, Clock::now() + DECODER_WALL_TIME);
  close(child.channel);
  // With every pixel in place the decoder's own ending (unmapping its memory takes a millisecond
  // or more) is not waited for.
  if (received) {
    LetDecoderEnd(child);
    return true;
  }
  kill(child.pid, SIGKILL);
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  pixels = MappedPixels();
  if (failure.empty() && WIFSIGNALED(status)) {
    failure = "the file could not be decoded (its decoder was stopped: damaged, or past the limits)";
  }
  return false;
}

bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels, std::string& failure) {
  MappedPixels decoded;
  if (!DecodeIsolated(posixPath, decoded, failure)) return false;
  pixels.width = decoded.width;
  pixels.height = decoded.height;
  pixels.channels = 4;
  pixels.data.assign(decoded.data, decoded.data + decoded.size);
  return true;
}

bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels) {
  std::string failure;
  return DecodeIsolated(posixPath, pixels, failure);
}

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
// into it and closes the channel, or still refuses the file.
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
  const long long got = ReadUpTo(channel, &end, sizeof end, deadline);
  if (got == sizeof end) ReadRefusal(channel, end, failure, deadline);
  if (got != 0) return false;
  pixels = std::move(room);
  return true;
}

// The channel as the child's standard output, nothing else open in it, signals as a fresh program
// has them; posix_spawn starts it without copying this (possibly large) process.
// This program's environment, with the decoder's heap in large pages where the system offers
// them: it fills tens of megabytes it has just mapped, and in small pages each costs a fault
// (measured on a 2048 x 2048 PNG: 4,844 faults become 1,265, and a tenth of its time goes).
std::vector<std::string> DecoderEnvironment() {
  constexpr const char* TUNABLES = "GLIBC_TUNABLES=";
  constexpr const char* LARGE_PAGES = "glibc.malloc.hugetlb=1";
  std::vector<std::string> variables;
  bool tuned = false;
  for (char** variable = environ; *variable; ++variable) {
    std::string text = *variable;
    if (text.rfind(TUNABLES, 0) == 0) {
      text += std::string(":") + LARGE_PAGES;
      tuned = true;
    }
    variables.push_back(std::move(text));
  }
  if (!tuned) variables.push_back(std::string(TUNABLES) + LARGE_PAGES);
  return variables;
}

pid_t StartDecoder(const std::string& program, const std::string& posixPath, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // Signals this program blocks or handles must still reach the decoder (the CPU limit's among them).
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string argument = posixPath;
  char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};
  std::vector<std::string> variables = DecoderEnvironment();
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environment.data()) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return child;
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

  int channel[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) return false;
  // Started with standard streams closed, the channel may be one of them, which the child's own
  // standard streams would replace: it moves above them first.
  if (channel[1] <= STDERR_FILENO) {
    const int moved = fcntl(channel[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(channel[1]);
    channel[1] = moved;
  }
  const pid_t child = channel[1] < 0 ? -1 : StartDecoder(program, posixPath, channel[1]);
  if (channel[1] >= 0) close(channel[1]);
  if (child < 0) {
    close(channel[0]);
    return false;
  }

  const bool received = ReceivePixels(channel[0], reused, pixels, failure, Clock::now() + DECODER_WALL_TIME);
  close(channel[0]);
  if (!received) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool decoded = received && WIFEXITED(status) && WEXITSTATUS(status) == DECODER_OK;
  if (!decoded) pixels = MappedPixels();
  if (!decoded && failure.empty() && WIFSIGNALED(status)) {
    failure = "the file could not be decoded (its decoder was stopped: damaged, or past the limits)";
  }
  return decoded;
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

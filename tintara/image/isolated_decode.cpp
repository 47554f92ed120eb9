#include "tintara/image/isolated_decode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>

#include "platform/files.h"
#include "platform/helper_programs.h"
#include "tintara/image/decoded_stream.h"

namespace {

// Enough for the largest image the store accepts (16384 x 16384, 1 GiB as RGBA) and the
// library's working copies of it; damaged files that ask for more fail.
constexpr rlim_t DECODER_ADDRESS_SPACE = 3ull << 30;
constexpr rlim_t DECODER_CPU_SECONDS = 30;
// A child that stops making progress without using CPU (blocked) is killed after this long.
constexpr auto DECODER_WALL_TIME = std::chrono::seconds(60);

using Clock = std::chrono::steady_clock;

// Reads exactly `size` bytes before the deadline; false on end of stream, error or timeout.
bool ReadExactly(int fd, void* buffer, std::size_t size, Clock::time_point deadline) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t got = read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool ReadPixels(int fd, PixelBuffer& pixels, std::string& failure, Clock::time_point deadline) {
  DecodedStreamHeader header;
  if (!ReadExactly(fd, &header, sizeof header, deadline)) return false;
  if (header.magic == REFUSED_STREAM_MAGIC && header.width <= MAX_REFUSAL_LENGTH) {
    std::string reason(header.width, '\0');
    if (ReadExactly(fd, reason.data(), reason.size(), deadline)) failure = reason;
    return false;
  }
  if (header.magic != DECODED_STREAM_MAGIC || header.width == 0 || header.height == 0 ||
      header.width > MAX_DECODED_EDGE || header.height > MAX_DECODED_EDGE) {
    return false;
  }
  PixelBuffer decoded = MakePixelBuffer(static_cast<int>(header.width), static_cast<int>(header.height), 4);
  if (!ReadExactly(fd, decoded.data.data(), decoded.data.size(), deadline)) return false;
  pixels = std::move(decoded);
  return true;
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void RunDecoder(const char* program, char* const argv[], int output) {
  // Started with standard output closed, the channel may already be descriptor 1; dup2 onto
  // itself would leave it closing on exec.
  if (output == STDOUT_FILENO) fcntl(output, F_SETFD, 0);
  else dup2(output, STDOUT_FILENO);
  const int nothing = open("/dev/null", O_RDWR);
  if (nothing >= 0) {
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDERR_FILENO);
  }
  close_range(3, ~0u, 0);
  // Signals the program blocks must still reach the decoder (the CPU limit's among them).
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit memory{DECODER_ADDRESS_SPACE, DECODER_ADDRESS_SPACE};
  const rlimit cpu{DECODER_CPU_SECONDS, DECODER_CPU_SECONDS};
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_AS, &memory);
  setrlimit(RLIMIT_CPU, &cpu);
  setrlimit(RLIMIT_CORE, &noCore);
  execv(program, argv);
  _exit(127);
}

}  // namespace

std::vector<std::string> DecoderProgramPlaces() {
  return platform::HelperProgramPlaces(DECODER_PROGRAM_NAME, "tintara");
}

std::string DecoderProgramPath() { return platform::FindHelperProgram(DECODER_PROGRAM_NAME, "tintara"); }

bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels, std::string& failure) {
  failure.clear();
  // A device or a FIFO would stream or block in the decoder until its limits end it; a file larger
  // than its address space cannot be decoded in it.
  if (!platform::IsReadableFile(posixPath, DECODER_ADDRESS_SPACE)) return false;
  const std::string program = DecoderProgramPath();
  if (program.empty()) return false;
  std::string argument = posixPath;
  char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};

  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    return false;
  }
  if (child == 0) RunDecoder(program.c_str(), argv, channel[1]);
  close(channel[1]);

  const bool received = ReadPixels(channel[0], pixels, failure, Clock::now() + DECODER_WALL_TIME);
  close(channel[0]);
  if (!received) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool decoded = received && WIFEXITED(status) && WEXITSTATUS(status) == DECODER_OK;
  if (!decoded && failure.empty() && WIFSIGNALED(status)) {
    failure = "the file could not be decoded (its decoder was stopped: damaged, or past the limits)";
  }
  return decoded;
}

bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels) {
  std::string failure;
  return DecodeIsolated(posixPath, pixels, failure);
}

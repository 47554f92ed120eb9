#include "tintara/image/isolated_decode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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

constexpr int PIPE_CAPACITY = 1 << 20;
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

bool ReadPixels(int fd, const PixelDestination& destination, std::string& failure, Clock::time_point deadline) {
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
  std::uint8_t* room = destination(static_cast<int>(header.width), static_cast<int>(header.height));
  return room && ReadExactly(fd, room, static_cast<std::size_t>(header.width) * header.height * 4, deadline);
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

bool DecodeIsolated(const std::string& posixPath, const PixelDestination& destination, std::string& failure) {
  failure.clear();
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
  if (pipe2(channel, O_CLOEXEC) != 0) return false;
  // Started with standard streams closed, the channel may be one of them, which the child's own
  // standard streams would replace: it moves above them first.
  if (channel[1] <= STDERR_FILENO) {
    const int moved = fcntl(channel[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(channel[1]);
    channel[1] = moved;
  }
  // A large pipe lets the pixels come in a few large pieces.
  fcntl(channel[0], F_SETPIPE_SZ, PIPE_CAPACITY);
  const pid_t child = channel[1] < 0 ? -1 : StartDecoder(program, posixPath, channel[1]);
  if (channel[1] >= 0) close(channel[1]);
  if (child < 0) {
    close(channel[0]);
    return false;
  }

  const bool received = ReadPixels(channel[0], destination, failure, Clock::now() + DECODER_WALL_TIME);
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

bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels, std::string& failure) {
  PixelBuffer decoded;
  const bool ok = DecodeIsolated(posixPath, [&](int width, int height) {
    decoded = MakePixelBuffer(width, height, 4);
    return decoded.data.data();
  }, failure);
  if (ok) pixels = std::move(decoded);
  return ok;
}

bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels) {
  std::string failure;
  return DecodeIsolated(posixPath, pixels, failure);
}

#include "tintara/image/decoder_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <vector>

#include "tintara/image/decoded_stream.h"

namespace {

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

// The channel as the child's standard output, nothing else open in it, signals as a fresh program
// has them; posix_spawn starts it without copying this (possibly large) process.
// Without a path it waits for a request on the channel.
pid_t Spawn(const std::string& program, const std::string* posixPath, int output) {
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
  std::string argument = posixPath ? *posixPath : std::string();
  char* argv[] = {const_cast<char*>(program.c_str()), posixPath ? argument.data() : nullptr, nullptr};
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

// A descriptor at 3 or above: one of the standard streams (when this program was started with
// them closed) would be replaced by the child's own, or by this program reopening them.
int AboveStandardStreams(int descriptor) {
  if (descriptor < 0 || descriptor > STDERR_FILENO) return descriptor;
  const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(descriptor);
  return moved;
}

DecoderChild Start(const std::string& program, const std::string* posixPath) {
  int channel[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) return {};
  channel[0] = AboveStandardStreams(channel[0]);
  channel[1] = AboveStandardStreams(channel[1]);
  DecoderChild child;
  if (channel[0] >= 0 && channel[1] >= 0) child.pid = Spawn(program, posixPath, channel[1]);
  if (channel[1] >= 0) close(channel[1]);
  if (child.pid < 0) {
    if (channel[0] >= 0) close(channel[0]);
    return {};
  }
  child.channel = channel[0];
  return child;
}

// The decoder started ahead. Only the process that started it uses it (a forked copy of this
// program has the channel too, but the decoder is not its child), and only while the channel is
// still the socket it was (the program may have closed and reused the descriptor).
struct WaitingDecoder {
  DecoderChild child;
  std::string program;
  pid_t parent = -1;
  dev_t device = 0;
  ino_t inode = 0;
};

WaitingDecoder waiting;
// Loads on several threads share the waiting decoder and the ended ones.
std::mutex decodersLock;

// Decoders let end, by the process that started them, not reaped yet.
struct EndingDecoders {
  std::vector<pid_t> pids;
  pid_t parent = -1;
};

EndingDecoders ending;

void ReapEnded() {
  if (ending.parent != getpid()) ending = EndingDecoders();
  std::erase_if(ending.pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool ChannelIsStill(const WaitingDecoder& decoder) {
  struct stat info {};
  return fstat(decoder.child.channel, &info) == 0 && S_ISSOCK(info.st_mode) && info.st_dev == decoder.device &&
         info.st_ino == decoder.inode;
}

void End(const DecoderChild& child) {
  close(child.channel);
  kill(child.pid, SIGKILL);
  while (waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The waiting decoder when it was started from `program` by this process; none otherwise (one
// of another program is ended).
DecoderChild TakeWaiting(const std::string& program) {
  WaitingDecoder decoder = waiting;
  waiting = WaitingDecoder();
  if (decoder.child.pid < 0 || decoder.parent != getpid()) return {};
  if (!ChannelIsStill(decoder)) {
    kill(decoder.child.pid, SIGKILL);
    waitpid(decoder.child.pid, nullptr, 0);
    return {};
  }
  if (decoder.program != program) {
    End(decoder.child);
    return {};
  }
  return decoder.child;
}

bool SendRequest(const DecoderChild& child, const std::string& posixPath) {
  DecodedStreamHeader request;
  request.magic = REQUEST_STREAM_MAGIC;
  request.width = static_cast<std::uint32_t>(posixPath.size());
  std::string message(reinterpret_cast<const char*>(&request), sizeof request);
  message += posixPath;
  // No SIGPIPE when the waiting decoder is gone.
  ssize_t sent = 0;
  while ((sent = send(child.channel, message.data(), message.size(), MSG_NOSIGNAL)) < 0 && errno == EINTR) {
  }
  return sent == static_cast<ssize_t>(message.size());
}

}  // namespace

DecoderChild StartDecoding(const std::string& program, const std::string& posixPath) {
  std::lock_guard<std::mutex> hold(decodersLock);
  ReapEnded();
  // The decoder started ahead has the folder this program worked in then.
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(posixPath, error).string();
  if (!error && absolute.size() <= MAX_REQUEST_PATH) {
    const DecoderChild ahead = TakeWaiting(program);
    if (ahead.pid >= 0 && SendRequest(ahead, absolute)) return ahead;
    if (ahead.pid >= 0) End(ahead);
  }
  return Start(program, &posixPath);
}

void StartDecoderAhead(const std::string& program) {
  std::lock_guard<std::mutex> hold(decodersLock);
  if (waiting.child.pid >= 0 && waiting.parent == getpid()) return;
  WaitingDecoder decoder;
  decoder.child = Start(program, nullptr);
  if (decoder.child.pid < 0) return;
  struct stat info {};
  if (fstat(decoder.child.channel, &info) != 0) {
    End(decoder.child);
    return;
  }
  decoder.program = program;
  decoder.parent = getpid();
  decoder.device = info.st_dev;
  decoder.inode = info.st_ino;
  waiting = decoder;
}

void LetDecoderEnd(const DecoderChild& child) {
  std::lock_guard<std::mutex> hold(decodersLock);
  ReapEnded();
  ending.parent = getpid();
  // It has nothing left to do: it ends at once, touching the pixels no more.
  kill(child.pid, SIGKILL);
  ending.pids.push_back(child.pid);
}

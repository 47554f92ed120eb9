#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child: the streams a launcher closed are open again, and the next file opened gets a
// descriptor of its own instead of standing in for standard output.
TEST(StandardStreams, ClosedOnesAreOpenedOnNullSoNoFileTakesTheirPlace) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(0);
    close(1);
    close(2);
    platform::OpenMissingStandardStreams();
    const bool reopened = fcntl(0, F_GETFD) != -1 && fcntl(1, F_GETFD) != -1 && fcntl(2, F_GETFD) != -1;
    const int next = open("/dev/null", O_RDONLY);
    _exit(reopened && next > 2 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(ForEachInParallel, CallsEveryIndexOnce) {
  for (const unsigned threads : {0u, 1u, 3u, 16u}) {
    std::vector<std::atomic<int>> calls(100);
    platform::ForEachInParallel(calls.size(), threads, [&](std::size_t k) { ++calls[k]; });
    for (std::size_t k = 0; k < calls.size(); ++k) EXPECT_EQ(calls[k].load(), 1) << k << ", " << threads << " threads";
  }
  platform::ForEachInParallel(0, 4, [](std::size_t) { ADD_FAILURE() << "called for an empty range"; });
}

// Each call of a loop may use its share of the loop's threads for loops of its own.
TEST(ForEachInParallel, ALoopInsideALoopGetsItsShareOfTheThreads) {
  struct Case {
    std::size_t count;
    unsigned threads;
    unsigned asked;     // by a loop inside one of the calls
    unsigned expected;  // what it gets
  } cases[] = {
      {64, 15, 4, 1},  // a batch of many outfits: inside, one thread each
      {2, 15, 4, 4},   {2, 15, 10, 7}, {1, 15, 4, 4}, {1, 1, 4, 1}, {4, 15, 2, 2}, {3, 8, 0, 1},
  };
  for (const Case& c : cases) {
    std::mutex held;
    std::set<unsigned> got;
    platform::ForEachInParallel(c.count, c.threads, [&](std::size_t) {
      const unsigned available = platform::ThreadsAvailable(c.asked);
      std::lock_guard<std::mutex> lock(held);
      got.insert(available);
    });
    EXPECT_EQ(got, std::set<unsigned>{c.expected}) << c.count << " calls on " << c.threads << " threads";
  }
  EXPECT_EQ(platform::ThreadsAvailable(6), 6u) << "outside every loop";
  EXPECT_EQ(platform::ThreadsAvailable(0), 1u);
}

// Two bodies encoded at once inside each of many outfits: no thread beyond the outer loop's.
TEST(ForEachInParallel, ALoopWithOneThreadToShareRunsOnTheCallersThread) {
  std::atomic<int> elsewhere{0};
  std::atomic<int> twoLevelsDown{0};
  platform::ForEachInParallel(32, 4, [&](std::size_t) {
    const std::thread::id outer = std::this_thread::get_id();
    platform::ForEachInParallel(2, 2, [&](std::size_t) {
      if (std::this_thread::get_id() != outer) ++elsewhere;
      platform::ForEachInParallel(3, 8, [&](std::size_t) {
        if (std::this_thread::get_id() != outer) ++elsewhere;
        ++twoLevelsDown;
      });
    });
  });
  EXPECT_EQ(elsewhere.load(), 0);
  EXPECT_EQ(twoLevelsDown.load(), 32 * 2 * 3);
}

}  // namespace

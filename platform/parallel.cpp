#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {
// Threads a loop started on this thread may use; 0 outside any loop.
thread_local unsigned threadsForThisThread = 0;
}  // namespace

unsigned ProcessorCount() { return std::max(1u, std::thread::hardware_concurrency()); }

unsigned ThreadsAvailable(unsigned threads) {
  const unsigned wanted = std::max(1u, threads);
  return threadsForThisThread == 0 ? wanted : std::min(wanted, threadsForThisThread);
}

void ForEachInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work) {
  const unsigned available = ThreadsAvailable(threads);
  const unsigned share =
      static_cast<unsigned>(std::max<std::size_t>(1, available / std::max<std::size_t>(1, count)));
  std::atomic<std::size_t> next{0};
  auto drain = [&] {
    const unsigned outer = std::exchange(threadsForThisThread, share);
    for (std::size_t k; (k = next.fetch_add(1)) < count;) work(k);
    threadsForThisThread = outer;
  };
  const std::size_t helpers = std::min<std::size_t>(available, count) - (count > 0 ? 1 : 0);
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(drain);
  drain();
  for (std::thread& thread : pool) thread.join();
}

}  // namespace platform

#include "tintara/image/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void ForEachRowRange(int rows, const std::function<void(int first, int end)>& work) {
  if (rows <= 0) return;
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Small ranges, taken in turn, so that a slow range does not hold the others up.
  const int chunk = std::max(1, rows / (threads * 8));
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int first = next.fetch_add(chunk); first < rows; first = next.fetch_add(chunk)) {
      work(first, std::min(rows, first + chunk));
    }
  };
  std::vector<std::thread> pool;
  const int helpers = std::min(threads, (rows + chunk - 1) / chunk) - 1;
  for (int i = 0; i < helpers; ++i) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
}

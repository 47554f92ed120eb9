#include "tintara/image/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

int RowWorkerCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void ForEachRowRange(int rows, const std::function<void(int first, int end)>& work) {
  if (rows <= 0) return;
  const int threads = RowWorkerCount();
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

bool ForEachRowInOrder(int rows, int slots, const std::function<void(int row, int slot)>& make,
                       const std::function<bool(int row, int slot)>& take) {
  if (rows <= 0) return true;
  slots = std::max(1, slots);
  std::mutex lock;
  std::condition_variable changed;
  int next = 0, taken = 0;
  bool stopped = false;
  std::vector<char> made(static_cast<std::size_t>(slots), 0);
  // A worker takes the next row once its slot is free; nobody waits at the end of a band.
  auto worker = [&] {
    std::unique_lock<std::mutex> held(lock);
    while (!stopped && next < rows) {
      const int row = next++;
      changed.wait(held, [&] { return stopped || row < taken + slots; });
      if (stopped) break;
      held.unlock();
      make(row, row % slots);
      held.lock();
      made[static_cast<std::size_t>(row % slots)] = 1;
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  const int workers = std::min(RowWorkerCount(), rows);
  for (int i = 0; i < workers; ++i) pool.emplace_back(worker);
  bool ok = true;
  for (int row = 0; row < rows && ok; ++row) {
    const int slot = row % slots;
    {
      std::unique_lock<std::mutex> held(lock);
      changed.wait(held, [&] { return made[static_cast<std::size_t>(slot)] != 0; });
    }
    ok = take(row, slot);
    std::lock_guard<std::mutex> held(lock);
    made[static_cast<std::size_t>(slot)] = 0;
    ++taken;
    stopped = !ok;
    changed.notify_all();
  }
  for (std::thread& thread : pool) thread.join();
  return ok;
}

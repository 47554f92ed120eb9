#include "tintara/image/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Rows are taken in order, each after it was made in its slot, and a row is only made once the
// row that had its slot before has been taken.
TEST(ParallelRows, RowsInOrderAreTakenAsMadeAndHoldOnlyTheirSlots) {
  for (const int slots : {1, 3, 2 * RowWorkerCount()}) {
    constexpr int ROWS = 200;
    std::vector<int> slotRow(static_cast<std::size_t>(slots), -1);
    std::atomic<int> taken{0};
    std::atomic<bool> early{false};
    std::mutex lock;
    std::vector<int> order;
    const bool ok = ForEachRowInOrder(ROWS, slots, [&](int row, int slot) {
      if (row - slots >= taken.load()) early = true;
      std::lock_guard<std::mutex> held(lock);
      slotRow[static_cast<std::size_t>(slot)] = row;
    }, [&](int row, int slot) {
      std::lock_guard<std::mutex> held(lock);
      EXPECT_EQ(slot, row % slots);
      EXPECT_EQ(slotRow[static_cast<std::size_t>(slot)], row) << "slots " << slots;
      order.push_back(row);
      taken = row + 1;
      return true;
    });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(early) << "slots " << slots;
    ASSERT_EQ(order.size(), static_cast<std::size_t>(ROWS));
    for (int row = 0; row < ROWS; ++row) EXPECT_EQ(order[static_cast<std::size_t>(row)], row);
  }
}

TEST(ParallelRows, ARefusedRowStopsTheRest) {
  constexpr int ROWS = 500, REFUSED = 40, SLOTS = 4;
  std::atomic<int> lastMade{-1};
  std::vector<int> order;
  const bool ok = ForEachRowInOrder(ROWS, SLOTS, [&](int row, int) {
    for (int seen = lastMade.load(); row > seen && !lastMade.compare_exchange_weak(seen, row);) {
    }
  }, [&](int row, int) {
    order.push_back(row);
    return row != REFUSED;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(order.size(), static_cast<std::size_t>(REFUSED + 1));
  EXPECT_LT(lastMade.load(), REFUSED + SLOTS + 1);
}

}  // namespace

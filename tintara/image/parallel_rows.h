#pragma once
// Rows of an image worked on by every core: each row is independent, so the result is the same
// as one thread's.
#include <functional>

// The threads the row helpers use at most.
int RowWorkerCount();

// Calls work(first, end) over consecutive ranges covering [0, rows), on several threads at once.
void ForEachRowRange(int rows, const std::function<void(int first, int end)>& work);

// Calls make(row, slot) for every row in [0, rows) on several threads at once, and take(row, slot)
// on this thread in row order, each as soon as its row is made. A row is made in slot row % slots
// and the slot is free again once taken, so only `slots` rows are held at a time. False when take
// refuses a row; later rows are then neither made nor taken.
bool ForEachRowInOrder(int rows, int slots, const std::function<void(int row, int slot)>& make,
                       const std::function<bool(int row, int slot)>& take);

#pragma once
// Rows of an image worked on by every core: each row is independent, so the result is the same
// as one thread's.
#include <functional>

// Calls work(first, end) over consecutive ranges covering [0, rows), on several threads at once.
void ForEachRowRange(int rows, const std::function<void(int first, int end)>& work);

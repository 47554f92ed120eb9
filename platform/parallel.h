#pragma once
// Independent pieces of one operation run on several threads at once.
#include <cstddef>
#include <functional>

namespace platform {

// The number of threads the machine runs at once (at least 1).
unsigned ProcessorCount();

// Calls work(0) ... work(count - 1), each once, on up to `threads` threads (the caller's among
// them), and returns when every call has returned. Calls must not depend on each other's order.
void ForEachInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work);

}  // namespace platform

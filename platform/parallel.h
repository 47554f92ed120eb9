#pragma once
// Independent pieces of one operation run on several threads at once.
#include <cstddef>
#include <functional>

namespace platform {

// The number of threads the machine runs at once (at least 1).
unsigned ProcessorCount();

// Calls work(0) ... work(count - 1), each once, on up to `threads` threads (the caller's among
// them), and returns when every call has returned. Calls must not depend on each other's order.
// A loop inside a call shares out its loop's threads: each of `count` calls on `threads` threads
// may use threads / count of them (at least its own), so loops inside loops never start more
// threads than the outer loop was given.
void ForEachInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work);

// How many threads a ForEachInParallel asking for `threads` would get here.
unsigned ThreadsAvailable(unsigned threads);

}  // namespace platform

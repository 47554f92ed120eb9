#pragma once
// Blocks as the image library's own allocator gives them (16-byte aligned, rounded up to 16), for
// the allocator hooks that hand it shared pixel memory and must give it ordinary blocks otherwise.
#include <IL/il.h>

#include <cstdlib>

inline void* AllocateLibraryBlock(const ILsizei size) {
  void* block = nullptr;
  return posix_memalign(&block, 16, (size + 15) & ~static_cast<ILsizei>(15)) == 0 ? block : nullptr;
}

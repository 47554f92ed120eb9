#include "tintara/image/decoder/library_memory.h"

#include <IL/il.h>

#include <cstdlib>

#include "tintara/image/decoder_process.h"
#include "tintara/image/library_blocks.h"

namespace {

struct ImageBlock {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t size = 0;
  std::uint8_t* room = nullptr;
  bool inUse = false;
};

ImageBlock image;

void* Allocate(const ILsizei size) {
  if (size == image.size && !image.inUse) {
    if (!image.room) image.room = PixelRoom(image.width, image.height);
    if (image.room) {
      image.inUse = true;
      return image.room;
    }
  }
  return AllocateLibraryBlock(size);
}

// The room stays the store's; freed, it may be taken again.
void Free(const void* block) {
  if (block && block == image.room) image.inUse = false;
  else std::free(const_cast<void*>(block));
}

}  // namespace

void DecodeLibraryImageIntoRoom(std::uint32_t width, std::uint32_t height) {
  image.width = width;
  image.height = height;
  image.size = static_cast<std::size_t>(width) * height * 4;
  ilSetMemory(Allocate, Free);
}

#include "tintara/image/devil_image.h"

#include <IL/il.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "tintara/image/library_blocks.h"
#include "tintara/image/opaque_rgb.h"

namespace {

// The library cannot hold an image without pixels: a new one is a single luminance pixel, left
// unset. Images are only ever filled with RGB or RGBA, so a luminance image is an empty one.
constexpr ILenum EMPTY_IMAGE_FORMAT = IL_LUMINANCE;

bool BoundImageIsEmpty() { return ilGetInteger(IL_IMAGE_FORMAT) == EMPTY_IMAGE_FORMAT; }

// The library's memory, as its own allocator gives it (16-byte aligned), except that mapped
// pixels being adopted are handed to the image made for them, and are unmapped when freed (or
// taken back, when reclaimed).
struct LibraryMemory {
  std::mutex lock;
  std::map<const void*, MappedPixels> mapped;
  MappedPixels* adopting = nullptr;
  MappedPixels* reclaiming = nullptr;
};

// Never destroyed: images may still be freed while the program's statics go.
LibraryMemory& Memory() {
  static LibraryMemory* memory = new LibraryMemory;
  return *memory;
}

void* Allocate(const ILsizei size) {
  LibraryMemory& memory = Memory();
  {
    std::lock_guard<std::mutex> hold(memory.lock);
    if (memory.adopting && size == memory.adopting->size) {
      std::uint8_t* data = memory.adopting->data;
      memory.mapped[data] = std::move(*memory.adopting);
      memory.adopting = nullptr;
      return data;
    }
  }
  return AllocateLibraryBlock(size);
}

void Free(const void* block) {
  LibraryMemory& memory = Memory();
  {
    std::lock_guard<std::mutex> hold(memory.lock);
    if (auto found = memory.mapped.find(block); found != memory.mapped.end()) {
      if (memory.reclaiming) *memory.reclaiming = std::move(found->second);
      memory.mapped.erase(found);
      return;
    }
  }
  std::free(const_cast<void*>(block));
}

// Images whose RGBA pixels are held as RGB in the front of the library's buffer. The library
// itself never sees them so: every use of its own of such an image restores the alpha first.
std::set<ILuint>& HeldAsRgb() {
  static std::set<ILuint> images;
  return images;
}

ILuint BoundId() { return static_cast<ILuint>(ilGetInteger(IL_CUR_IMAGE)); }

int BoundWidth() { return ilGetInteger(IL_IMAGE_WIDTH); }
int BoundHeight() { return ilGetInteger(IL_IMAGE_HEIGHT); }
std::size_t BoundPixelCount() { return static_cast<std::size_t>(BoundWidth()) * static_cast<std::size_t>(BoundHeight()); }

// The whole pages inside [begin, end) of an image's pixels go back to the system; they read as
// zero afterwards. Pixels in shared memory keep their pages in its file, so there the file gives
// them back.
void GiveBackPixelPages(std::uint8_t* begin, std::uint8_t* end) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
  if (last <= first) return;
  LibraryMemory& memory = Memory();
  std::lock_guard<std::mutex> hold(memory.lock);
  auto mapped = memory.mapped.upper_bound(begin);
  if (mapped != memory.mapped.begin()) {
    --mapped;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped->second.data);
    if (first >= start && last <= start + mapped->second.size) {
      fallocate(mapped->second.file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(first - start),
                static_cast<off_t>(last - first));
      return;
    }
  }
  madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace

std::uint32_t CreateBoundImage() {
  ILuint id = 0;
  ilGenImages(1, &id);
  ilBindImage(id);
  if (ilGetError() != IL_NO_ERROR) return 0;
  EmptyBoundImage();
  return id;
}

void EmptyBoundImage() {
  HeldAsRgb().erase(BoundId());
  // The pixel is set all the same, so that nothing ever reads it undefined.
  ILubyte nothing = 0;
  ilTexImage(1, 1, 1, 1, EMPTY_IMAGE_FORMAT, IL_UNSIGNED_BYTE, &nothing);
}

std::uint8_t* AllocateBoundPixels(int width, int height, int channels) {
  HeldAsRgb().erase(BoundId());
  if (!ilTexImage(width, height, 1, static_cast<ILubyte>(channels), channels == 3 ? IL_RGB : IL_RGBA,
                  IL_UNSIGNED_BYTE, nullptr)) {
    ilGetError();
    EmptyBoundImage();
    return nullptr;
  }
  ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
  // Small pages: asking for large ones here made the system compact memory at the first touch, and
  // a 4096 x 4096 load then took 0.3 s instead of 0.2.
  return ilGetData();
}

bool AdoptBoundPixels(MappedPixels& pixels) {
  // Blocks the library took before came from its own allocator, which frees with free() too.
  ilSetMemory(Allocate, Free);
  LibraryMemory& memory = Memory();
  const std::uint8_t* const data = pixels.data;
  {
    std::lock_guard<std::mutex> hold(memory.lock);
    memory.adopting = &pixels;
  }
  const bool made = ilTexImage(pixels.width, pixels.height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, nullptr);
  {
    std::lock_guard<std::mutex> hold(memory.lock);
    memory.adopting = nullptr;
  }
  if (!made) {
    ilGetError();
    EmptyBoundImage();
    return false;
  }
  ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
  // Should the library ever take the image's memory another way, the pixels are copied into it.
  if (ilGetData() != data) std::memcpy(ilGetData(), pixels.data, pixels.size);
  return true;
}

MappedPixels ReclaimBoundPixels() {
  MappedPixels pixels;
  LibraryMemory& memory = Memory();
  {
    std::lock_guard<std::mutex> hold(memory.lock);
    memory.reclaiming = &pixels;
  }
  EmptyBoundImage();
  {
    std::lock_guard<std::mutex> hold(memory.lock);
    memory.reclaiming = nullptr;
  }
  return pixels;
}

void DeleteImage(std::uint32_t id) {
  if (id == 0) return;
  HeldAsRgb().erase(id);
  ilDeleteImage(id);
}

void HoldBoundImageAsRgbIfOpaque() {
  if (BoundImageIsEmpty() || BoundImageHeldAsRgb() || ilGetInteger(IL_IMAGE_FORMAT) != IL_RGBA) return;
  std::uint8_t* pixels = ilGetData();
  const std::size_t count = BoundPixelCount();
  if (!PackToRgbIfOpaque(pixels, count)) return;
  GiveBackPixelPages(pixels + count * 3, pixels + count * 4);
  HeldAsRgb().insert(BoundId());
}

std::uint8_t* AllocateBoundOpaquePixels(int width, int height) {
  std::uint8_t* room = AllocateBoundPixels(width, height, 4);
  if (!room) return nullptr;
  // The quarter the RGB pixels leave is never touched; memory used before goes back all the same.
  const std::size_t count = BoundPixelCount();
  GiveBackPixelPages(room + count * 3, room + count * 4);
  HeldAsRgb().insert(BoundId());
  return room;
}

bool BoundImageHeldAsRgb() { return HeldAsRgb().count(BoundId()) != 0; }

FullAlphaWhileInScope::FullAlphaWhileInScope(std::uint32_t id) {
  if (id == 0 || !ilIsImage(id)) return;
  ilBindImage(id);
  if (!BoundImageHeldAsRgb()) return;
  UnpackToRgba(ilGetData(), BoundPixelCount());
  HeldAsRgb().erase(id);
  restored = id;
}

FullAlphaWhileInScope::~FullAlphaWhileInScope() {
  if (restored == 0 || !ilIsImage(restored)) return;
  ilBindImage(restored);
  HoldBoundImageAsRgbIfOpaque();
}

PixelBuffer ReadBoundPixels() {
  if (BoundImageIsEmpty()) return MakePixelBuffer(0, 0, 4);
  if (BoundImageHeldAsRgb()) return ToRgba(BoundPixelsView());
  const int width = BoundWidth();
  const int height = BoundHeight();
  const bool rgb = ilGetInteger(IL_IMAGE_FORMAT) == IL_RGB;
  PixelBuffer pixels = MakePixelBuffer(width, height, rgb ? 3 : 4);
  if (pixels.PixelCount() == 0) return pixels;
  ilCopyPixels(0, 0, 0, width, height, 1, rgb ? IL_RGB : IL_RGBA, IL_UNSIGNED_BYTE, pixels.data.data());
  // Rows come out in the image's own order; the store's buffers start with the top row.
  if (ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT) {
    FlipRows(pixels.data.data(), static_cast<std::size_t>(width) * pixels.channels, static_cast<std::size_t>(height));
  }
  return pixels;
}

PixelView BoundPixelsView() {
  if (BoundImageIsEmpty()) return {0, 0, 4, nullptr};
  const bool rgb = ilGetInteger(IL_IMAGE_FORMAT) == IL_RGB || BoundImageHeldAsRgb();
  return {BoundWidth(), BoundHeight(), rgb ? 3 : 4, ilGetData()};
}

void WriteBoundPixels(const PixelBuffer& pixels) {
  HeldAsRgb().erase(BoundId());
  ilTexImage(pixels.width, pixels.height, 1, static_cast<ILubyte>(pixels.channels),
             pixels.channels == 3 ? IL_RGB : IL_RGBA, IL_UNSIGNED_BYTE,
             const_cast<std::uint8_t*>(pixels.data.data()));
  ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
}

bool ReadImagePixels(std::uint32_t id, PixelBuffer& pixels) {
  if (id == 0 || !ilIsImage(id)) return false;
  ilBindImage(id);
  pixels = ReadBoundPixels();
  return true;
}

bool ViewImagePixels(std::uint32_t id, PixelView& view) {
  if (id == 0 || !ilIsImage(id)) return false;
  ilBindImage(id);
  view = BoundPixelsView();
  return true;
}

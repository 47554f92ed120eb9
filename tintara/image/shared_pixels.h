#pragma once
// Pixels in memory shared by the store and the decoder program. The store makes a memory file of
// exactly the size it accepted, sealed so that neither side can change that size afterwards, and
// hands it to the decoder, which writes the pixels into it; the store then keeps the mapping as
// its image's pixels, so they are never copied.
#include <cstddef>
#include <cstdint>

// Width x height RGBA pixels mapped from a memory file, which stays open so that the memory can be
// handed to a decoder again; unmapped and closed when it goes, unless released.
class MappedPixels {
 public:
  int width = 0;
  int height = 0;
  std::uint8_t* data = nullptr;
  std::size_t size = 0;
  int file = -1;

  MappedPixels() = default;
  // The first `size` bytes of the file mapped (data null when they cannot be); the file is owned.
  MappedPixels(int width, int height, std::size_t size, int file);
  ~MappedPixels();
  MappedPixels(MappedPixels&& other) noexcept;
  MappedPixels& operator=(MappedPixels&& other) noexcept;
  MappedPixels(const MappedPixels&) = delete;
  MappedPixels& operator=(const MappedPixels&) = delete;

  // Gives the mapping and the file up to the caller, who ends them with UnmapPixels.
  void Release();
};

// A memory file of `size` bytes that can neither shrink nor grow; -1 when the system makes none.
int CreatePixelMemory(std::size_t size);
// The first `size` bytes of the memory file mapped for reading and writing; null when it is
// smaller than that or cannot be mapped.
std::uint8_t* MapPixelMemory(int file, std::size_t size);
void UnmapPixels(std::uint8_t* data, std::size_t size, int file);

// Passes the memory file over a local socket; false when the other side is gone.
bool SendPixelMemory(int socket, int file);
// The memory file the other side passed; -1 when none came.
int ReceivePixelMemory(int socket);

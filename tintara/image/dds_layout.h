#pragma once
// What a DDS file's header says about its top level, legacy header or extended (DX10) one alike,
// checked against the file's bytes before anything is decoded.
#include <cstddef>
#include <cstdint>
#include <string>

enum class DdsPixelFormat { Bc1, Bc2, Bc3, Bc4, Bc5, Bc7, Masked };

struct DdsLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t dataOffset = 0;
  DdsPixelFormat format = DdsPixelFormat::Masked;
  // Masked: bytes per pixel and the bits of red, green, blue and alpha (0: none, alpha opaque);
  // a luminance file holds its grey in the red bits.
  int bytesPerPixel = 0;
  std::uint32_t masks[4] = {};
  bool luminance = false;

  // Bytes of one 4 x 4 block; 0 for packed pixels.
  std::size_t BlockBytes() const;
  // Bytes of the top level, blocks of 4 x 4 or packed rows.
  std::size_t TopLevelBytes() const;
};

// True with the layout for a file whose format is read and whose top level fits its bytes; false
// with `failure` naming the format that is not read, or saying what the file lacks.
bool ReadDdsLayout(const std::uint8_t* file, std::size_t size, DdsLayout& layout, std::string& failure);

#include "tintara/image/decoder/png_rows.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

struct PngReading {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  char message[200] = {};
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* reading = static_cast<PngReading*>(png_get_io_ptr(png));
  if (reading->size - reading->at < count) png_error(png, "the file ends inside a chunk");
  std::memcpy(out, reading->data + reading->at, count);
  reading->at += count;
}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  auto* reading = static_cast<PngReading*>(png_get_error_ptr(png));
  std::snprintf(reading->message, sizeof reading->message, "%s", message);
  png_longjmp(png, 1);
}

// As the library, which reads past what libpng only warns about.
void Warn(png_structp, png_const_charp) {}

// libpng's errors jump back into this function; nothing here needs destroying on the way. False
// with the reading's message saying why, or without one when there was no memory or no room.
bool ReadRows(PngReading& reading, const PixelDestination& destination) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, Fail, Warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  volatile bool decoded = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reading, ReadBytes);
    png_read_info(png, info);
    // Palette to RGB, grey of 1, 2 or 4 bits to 8, a transparent colour to alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) png_error(png, "its pixels are not RGBA");
    std::uint8_t* room = destination(static_cast<int>(width), static_cast<int>(height));
    if (room) {
      // Each pass of an interlaced file adds its pixels to the rows already in the room.
      for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, room + static_cast<std::size_t>(y) * width * 4, nullptr);
      }
      // What follows the pixels is not read: the library does not read it either.
      decoded = true;
    }
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return decoded;
}

}  // namespace

bool DecodePng(const std::vector<std::uint8_t>& bytes, const PixelDestination& room, std::string& failure) {
  PngReading reading;
  reading.data = bytes.data();
  reading.size = bytes.size();
  if (ReadRows(reading, room)) return true;
  failure = reading.message[0] ? std::string("the PNG file is damaged (") + reading.message + ")" : std::string();
  return false;
}

/*
 * Encodes RGBA buffers into memory through the callbacks of stb_image_write and then saves the
 * finished bytes in one call, so a failed encoding saves nothing.
 */
#include "tools/tintara-example/png_tga_writer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <vector>

#include "platform/files.h"

namespace example {

namespace {
// The encoder may deliver a picture in several pieces, so each one is added behind the last.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}
}  // namespace

bool WritePng(const std::string& path, const PixelBuffer& image) {
  std::vector<std::uint8_t> bytes;
  return stbi_write_png_to_func(Append, &bytes, image.width, image.height, 4, image.data.data(), image.width * 4) &&
         platform::SaveFileSafely(path, bytes);
}

bool WriteTga(const std::string& path, const PixelBuffer& image) {
  std::vector<std::uint8_t> bytes;
  // This stb global defaults to run-length encoding; STB_IMAGE_WRITE_STATIC keeps the change
  // within this source file.
  stbi_write_tga_with_rle = 0;
  return stbi_write_tga_to_func(Append, &bytes, image.width, image.height, 4, image.data.data()) &&
         platform::SaveFileSafely(path, bytes);
}

}  // namespace example

// tintara-decoder FILE: decodes one image file and writes its pixels to standard output. It runs
// as a child of the store, under memory and time limits, so that a file that crashes or
// exhausts the image library costs only this process.
#include <IL/il.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "tintara/image/decoded_stream.h"
#include "tintara/image/extended_dds.h"
#include "tintara/image/format_check.h"
#include "tintara/image/raw_psd.h"

namespace {

bool WriteAll(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Sends width x height RGBA rows, top row first; bottomUp data is sent in reverse row order.
int SendPixels(std::uint32_t width, std::uint32_t height, const std::uint8_t* data, bool bottomUp) {
  if (!data || width == 0 || height == 0 || width > MAX_DECODED_EDGE || height > MAX_DECODED_EDGE) {
    return DECODER_FAILED;
  }
  DecodedStreamHeader header;
  header.width = width;
  header.height = height;
  if (!WriteAll(&header, sizeof header)) return DECODER_FAILED;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint32_t stored = bottomUp ? height - 1 - y : y;
    if (!WriteAll(data + stored * row, row)) return DECODER_FAILED;
  }
  return DECODER_OK;
}

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  // Reserved up front: growing by doubling could need twice the file under the memory limit.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    std::rewind(file);
  }
  std::uint8_t chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const bool complete = !std::ferror(file);
  std::fclose(file);
  return complete;
}

int SendBuffer(const PixelBuffer& pixels) {
  return SendPixels(static_cast<std::uint32_t>(pixels.width), static_cast<std::uint32_t>(pixels.height),
                    pixels.data.data(), false);
}

int DecodeExtended(const char* path) {
  std::vector<std::uint8_t> bytes;
  PixelBuffer pixels;
  if (!ReadWholeFile(path, bytes) || !DecodeExtendedDds(bytes, pixels)) return DECODER_FAILED;
  return SendBuffer(pixels);
}

int DecodeWithLibrary(const char* path) {
  ilInit();
  ILuint id = 0;
  ilGenImages(1, &id);
  ilBindImage(id);
  if (!ilLoadImage(path) || !ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) return DECODER_FAILED;
  return SendPixels(static_cast<std::uint32_t>(ilGetInteger(IL_IMAGE_WIDTH)),
                    static_cast<std::uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT)), ilGetData(),
                    ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT);
}

int DecodePhotoshop(const char* path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return DECODER_FAILED;
  PixelBuffer pixels;
  switch (DecodeRawPsd(bytes, pixels)) {
    case RawPsdResult::Decoded: return SendBuffer(pixels);
    case RawPsdResult::Damaged: return DECODER_FAILED;
    case RawPsdResult::NotRaw: break;
  }
  // The file's bytes are no longer needed while the library decodes it.
  std::vector<std::uint8_t>().swap(bytes);
  return DecodeWithLibrary(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return DECODER_USAGE;
  switch (ChooseDecodeRoute(argv[1])) {
    case DecodeRoute::Refused: return DECODER_FAILED;
    case DecodeRoute::ExtendedDds: return DecodeExtended(argv[1]);
    case DecodeRoute::Photoshop: return DecodePhotoshop(argv[1]);
    case DecodeRoute::Library: return DecodeWithLibrary(argv[1]);
  }
  return DECODER_FAILED;
}

// tintara-decoder FILE: decodes one image file and hands its pixels to the store (decoded_stream.h).
// Started ahead by the store, without FILE, it waits for the file's path first. It runs as a
// child of the store, under memory and time limits, so that a file that crashes or
// exhausts the image library costs only this process. The file is read once: the checks and
// every decoder, the library's included, see the same bytes.
#include <IL/il.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tintara/image/dds_decode.h"
#include "tintara/image/decoded_stream.h"
#include "tintara/image/decoder/library_memory.h"
#include "tintara/image/decoder/png_rows.h"
#include "tintara/image/decoder_process.h"
#include "tintara/image/format_check.h"
#include "tintara/image/raw_psd.h"
#include "tintara/image/tga_file.h"

namespace {

// Only a regular file is read (a folder or a device has no size to trust), straight into a buffer
// of its size (also when it grew meanwhile: then to its end).
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  struct stat info {};
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(file);
    return false;
  }
  // One byte more than the file: the end shows without a resize.
  bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t have = 0;
  bool complete = false;
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() + bytes.size() / 2 + 65536);
    const ssize_t got = read(file, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    complete = got == 0;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  close(file);
  bytes.resize(have);
  return complete;
}

// Our own decoders write straight into the room, once they have found the file sound.
std::uint8_t* Room(int width, int height) {
  return PixelRoom(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

using OwnDecoder = bool (*)(const std::vector<std::uint8_t>&, const PixelDestination&, std::string&);

int DecodeOwn(OwnDecoder decode, const std::vector<std::uint8_t>& bytes) {
  std::string failure;
  // Without a reason the room was refused: the store has stopped.
  if (!decode(bytes, Room, failure)) return failure.empty() ? DECODER_FAILED : SendRefusal(failure);
  return SendPixelRoom();
}

int DecodeWithLibrary(const char* path, std::vector<std::uint8_t>& bytes) {
  ilInit();
  ILenum type = ilTypeFromExt(path);
  if (type == IL_TYPE_UNKNOWN) type = ilDetermineTypeL(bytes.data(), static_cast<ILuint>(bytes.size()));
  // The library would decode a PNG file into a copy of its own and convert that into the room.
  if (type == IL_PNG) return DecodeOwn(DecodePng, bytes);
  std::uint32_t width = 0, height = 0;
  if (HeaderImageSize(path, bytes, width, height)) DecodeLibraryImageIntoRoom(width, height);
  ILuint id = 0;
  ilGenImages(1, &id);
  ilBindImage(id);
  if (!ilLoadL(type, bytes.data(), static_cast<ILuint>(bytes.size()))) {
    return SendRefusal("the image library could not decode the file");
  }
  // The file's bytes are no longer needed beside the decoded image.
  std::vector<std::uint8_t>().swap(bytes);
  if (!ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
    return SendRefusal("the image library could not convert the file's pixels");
  }
  return SendDecodedPixels(static_cast<std::uint32_t>(ilGetInteger(IL_IMAGE_WIDTH)),
                           static_cast<std::uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT)), ilGetData(),
                           ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT);
}

int DecodePhotoshop(const char* path, std::vector<std::uint8_t>& bytes) {
  switch (DecodeRawPsd(bytes, Room)) {
    case RawPsdResult::Decoded: return SendPixelRoom();
    case RawPsdResult::Damaged: return SendRefusal("the Photoshop file's merged image does not fit it");
    case RawPsdResult::NotRaw: break;
  }
  return DecodeWithLibrary(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  LimitDecoderProcess();
  std::string path;
  if (argc == 2) path = argv[1];
  else if (argc != 1 || !ReceiveRequest(path)) return DECODER_USAGE;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path.c_str(), bytes)) return DECODER_FAILED;
  std::string failure;
  switch (ChooseDecodeRoute(path, bytes, failure)) {
    case DecodeRoute::Refused: return SendRefusal(failure);
    case DecodeRoute::Dds: return DecodeOwn(DecodeDds, bytes);
    case DecodeRoute::Tga: return DecodeOwn(DecodeTga, bytes);
    case DecodeRoute::Photoshop: return DecodePhotoshop(path.c_str(), bytes);
    case DecodeRoute::Library: return DecodeWithLibrary(path.c_str(), bytes);
  }
  return DECODER_FAILED;
}

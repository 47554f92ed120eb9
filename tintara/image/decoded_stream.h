#pragma once
// What the decoder program writes to its standard output for a decoded file: a fixed header with
// the image's size. When standard output is the store's socket, the store answers with a memory
// file of exactly that size (shared_pixels.h), the decoder writes width * height RGBA pixels into
// it, top row first, and says it is done; otherwise the pixels follow the header. For a file
// it refuses (before the header or after it) it writes a header with the refusal magic whose
// width is the length of the reason that follows (at most MAX_REFUSAL_LENGTH bytes of text).
#include <cstdint>

constexpr std::uint32_t DECODED_STREAM_MAGIC = 0x54444543;  // "TDEC"
constexpr std::uint32_t REFUSED_STREAM_MAGIC = 0x54524546;  // "TREF"
// Sent (a header with this magic) once every pixel is in the store's memory.
constexpr std::uint32_t DONE_STREAM_MAGIC = 0x54444F4E;  // "TDON"
// A decoder started without a file waits for a request: a header with this magic whose width is
// the length of the file's path that follows (at most MAX_REQUEST_PATH bytes).
constexpr std::uint32_t REQUEST_STREAM_MAGIC = 0x54524551;  // "TREQ"
constexpr std::uint32_t MAX_REQUEST_PATH = 4096;
constexpr std::uint32_t MAX_REFUSAL_LENGTH = 1024;
// Larger images are refused before any pixel is sent.
constexpr std::uint32_t MAX_DECODED_EDGE = 16384;

struct DecodedStreamHeader {
  std::uint32_t magic = DECODED_STREAM_MAGIC;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Limits the decoder program puts on itself before it reads anything. The address space is
// enough for the largest image the store accepts (16384 x 16384, 1 GiB as RGBA) and the
// library's working copies of it; damaged files that ask for more fail.
constexpr std::uint64_t DECODER_ADDRESS_SPACE = 3ull << 30;
constexpr std::uint64_t DECODER_CPU_SECONDS = 30;

// Exit codes of the decoder program.
constexpr int DECODER_OK = 0;
constexpr int DECODER_FAILED = 1;
constexpr int DECODER_USAGE = 2;

#pragma once
// What the decoder program does around decoding: it limits itself, and it sends the pixels to
// the store in the form of decoded_stream.h.
#include <cstdint>
#include <string>

// Memory, processor time and no core file, as decoded_stream.h gives them.
void LimitDecoderProcess();

// Sends width x height RGBA rows to standard output, top row first (bottomUp data in reverse row
// order); DECODER_FAILED when the image is refused or the store stopped reading. Once all are
// sent the process ends with DECODER_OK and this does not return: a pipe may still refer to the
// data's memory, which must stay as it is.
int SendDecodedPixels(std::uint32_t width, std::uint32_t height, const std::uint8_t* data, bool bottomUp);

// Tells the store why the file is not decoded; DECODER_FAILED.
int SendRefusal(const std::string& reason);

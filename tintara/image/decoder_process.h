#pragma once
// What the decoder program does around decoding: it limits itself, and it hands the pixels to the
// store in the form of decoded_stream.h. Started by the store, its standard output is a socket
// and the pixels go into memory the store shares with it; otherwise they follow the header on
// standard output.
#include <cstdint>
#include <string>

// Memory, processor time and no core file, as decoded_stream.h gives them.
void LimitDecoderProcess();

// The path of the file to decode, as the store asks for it on standard output when the decoder was
// started ahead without one; false when no request comes.
bool ReceiveRequest(std::string& path);

// Room for width x height RGBA pixels, top row first, that SendPixelRoom hands over; asked for
// once. Null when the image is refused (past the limits) or the store gives none.
std::uint8_t* PixelRoom(std::uint32_t width, std::uint32_t height);
// Hands over the pixels put into the room. Sent down a pipe, the process then ends with
// DECODER_OK and this does not return (the pipe may still refer to their memory, which must stay
// as it is); otherwise DECODER_OK, or DECODER_FAILED when they could not be sent.
int SendPixelRoom();

// Hands over width x height RGBA rows held elsewhere (bottomUp: in reverse row order), through the
// room when one was asked for (then of this size, or the image is refused); as SendPixelRoom.
int SendDecodedPixels(std::uint32_t width, std::uint32_t height, const std::uint8_t* data, bool bottomUp);

// Tells the store why the file is not decoded; DECODER_FAILED.
int SendRefusal(const std::string& reason);

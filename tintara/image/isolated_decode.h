#pragma once
// Decoding image files in a child process under memory and time limits: a file that crashes the
// image library, runs away with memory or time, or is refused is a failed decode, and the
// calling process goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"
#include "tintara/image/shared_pixels.h"

// Decodes the file at the POSIX path into memory shared with the decoder, which `pixels` then
// holds (RGBA, top row first); false when it did not decode for any reason, with `failure` as below.
// Memory `pixels` holds on entry (that of an image being replaced) is used again when it has the
// size, and given up otherwise.
bool DecodeIsolated(const std::string& posixPath, MappedPixels& pixels, std::string& failure);
// RGBA pixels of the file at the POSIX path; false when it did not decode for any reason, with
// `failure` saying why where the decoder knew (a format not read, a damaged file), else empty.
bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels, std::string& failure);
// The same where the reason does not matter.
bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels);

constexpr const char* DECODER_PROGRAM_NAME = "tintara-decoder";

// Where the decoder program is looked for, in order, found from this program's own location.
std::vector<std::string> DecoderProgramPlaces();
// The first of those places that holds it, or empty when none does.
std::string DecoderProgramPath();

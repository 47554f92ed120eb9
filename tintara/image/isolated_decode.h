#pragma once
// Decoding image files in a child process under memory and time limits: a file that crashes the
// image library, runs away with memory or time, or is refused is a failed decode, and the
// calling process goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"

// Where decoded pixels go: room for width x height RGBA pixels, or null to refuse the image.
using PixelDestination = std::function<std::uint8_t*(int width, int height)>;

// Decodes the file at the POSIX path into the room the destination gives; false when it did not
// decode for any reason (the room may then hold part of the pixels), with `failure` as below.
bool DecodeIsolated(const std::string& posixPath, const PixelDestination& destination, std::string& failure);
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

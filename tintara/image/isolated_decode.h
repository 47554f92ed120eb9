#pragma once
// Decoding image files in a child process under memory and time limits: a file that crashes the
// image library, runs away with memory or time, or is refused is a failed decode, and the
// calling process goes on.
#include <string>

#include "tintara/image/pixel_buffer.h"

// RGBA pixels of the file at the POSIX path; false when it did not decode for any reason.
bool DecodeIsolated(const std::string& posixPath, PixelBuffer& pixels);

// The decoder program run for each file.
std::string DecoderProgramPath();

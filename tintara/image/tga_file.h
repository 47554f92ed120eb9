#pragma once
// TGA files are read by our own code: every file's header and image data are checked against its
// bytes (the image library fills a short file with black and reads past the end of a run-length
// one), and every kind is decoded here, straight into the room for its pixels (the library would
// decode a copy of its own first and decodes 15- and 16-bit true colour wrongly).
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"

enum class TgaCheck { Ours, Refused };

// Ours: a file of a kind DecodeTga reads whose data fits; Refused, with `failure` saying why.
TgaCheck CheckTga(const std::vector<std::uint8_t>& file, std::string& failure);

// RGBA pixels, top row first, of a file CheckTga finds Ours, as the image library gave them: grey,
// BGR (opaque), BGRA, A1R5G5B5 (the alpha bit used only where the header gives the image one bit
// of alpha) or 8-bit indices into a BGR or BGRA palette. Written into the destination once the
// file is found sound.
bool DecodeTga(const std::vector<std::uint8_t>& file, const PixelDestination& destination, std::string& failure);
bool DecodeTga(const std::vector<std::uint8_t>& file, PixelBuffer& pixels, std::string& failure);

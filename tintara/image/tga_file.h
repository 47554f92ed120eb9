#pragma once
// TGA files looked at by our own code: every file's header and image data are checked against its
// bytes (the image library fills a short file with black and reads past the end of a run-length
// one), and 15- and 16-bit true-colour images, which the library decodes wrongly, are decoded here.
#include <cstdint>
#include <string>
#include <vector>

#include "tintara/image/pixel_buffer.h"

enum class TgaCheck { Library, SixteenBit, Refused };

// Library: a file the image library reads well whose data fits; SixteenBit: one for
// DecodeSixteenBitTga; Refused, with `failure` saying why.
TgaCheck CheckTga(const std::vector<std::uint8_t>& file, std::string& failure);

// RGBA pixels, top row first, of a file CheckTga found SixteenBit: A1R5G5B5, the alpha bit used
// only where the header gives the image one bit of alpha.
// Written into the destination once the file is found sound.
bool DecodeSixteenBitTga(const std::vector<std::uint8_t>& file, const PixelDestination& destination,
                         std::string& failure);
bool DecodeSixteenBitTga(const std::vector<std::uint8_t>& file, PixelBuffer& pixels, std::string& failure);

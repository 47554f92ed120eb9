#pragma once
// Which decoder a file goes to. The image library would turn some files into wrong pixels
// without a word: 16-bit-per-pixel DDS and TGA, and DXT2 and DXT4 (premultiplied alpha) are
// refused, and so are PNG files and uncompressed TGA files cut short (the library would hang
// on the one and fill the other with black); DDS files with the extended (DX10) header, which it cannot read, are decoded by us.
// Photoshop files are looked at by us first: uncompressed merged images are decoded by us too, and
// those whose alpha the library would lose or make up (16-bit RGB with alpha, grey or CMYK with
// alpha, extra channels) are refused.
#include <string>

enum class DecodeRoute { Library, ExtendedDds, Photoshop, Refused };

// Reads only the header; a file that cannot be read is left to the library to fail.
DecodeRoute ChooseDecodeRoute(const std::string& posixPath);

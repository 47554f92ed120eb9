#pragma once
// Which decoder a file goes to, decided from its bytes before any decoder sees it. Every DDS file
// is decoded by us (the image library reads past its buffers on damaged ones and knows none of
// the newer formats). The library would turn some other files into wrong or made-up pixels
// without a word: TGA files are decoded by us (those whose image data does not fit the file are
// refused), Photoshop files whose image data does not fit are refused, and so are PNG files cut
// short (the library would hang on them). Photoshop files are looked at by us first: uncompressed merged images are decoded by us
// too, and those whose alpha the library would lose or make up (16-bit RGB with alpha, grey or
// CMYK with alpha, extra channels) are refused.
#include <cstdint>
#include <string>
#include <vector>

enum class DecodeRoute { Library, Dds, Tga, Photoshop, Refused };

// The route for the file's bytes, chosen by the path's extension; Refused with `failure` saying
// why. Files of other extensions go to the library.
DecodeRoute ChooseDecodeRoute(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& failure);

// The size the header of a PNG, TGA or Photoshop file gives, which is what the image library
// decodes from it; false for other files.
bool HeaderImageSize(const std::string& path, const std::vector<std::uint8_t>& bytes, std::uint32_t& width,
                     std::uint32_t& height);

#pragma once
// The image library's memory in the decoder program. Once set up, the library's first block of
// exactly width x height RGBA pixels is the store's room for them (PixelRoom, asked for when the
// library takes the block), so that the library decodes straight into it; every other block is
// the library's own.
#include <cstdint>

void DecodeLibraryImageIntoRoom(std::uint32_t width, std::uint32_t height);

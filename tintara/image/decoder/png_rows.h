#pragma once
// PNG files decoded by libpng row by row straight into the store's room, as the 8-bit RGBA the
// image library makes of them (it corrects no gamma and keeps the high byte of 16-bit samples),
// so that no other copy of the image exists beside the room.
#include <cstdint>
#include <string>
#include <vector>

enum class PngRowsResult { Decoded, Damaged, NoRoom };

// Damaged with `failure` saying why; NoRoom when the store gave none (it has stopped).
PngRowsResult DecodePngRows(const std::vector<std::uint8_t>& bytes, std::string& failure);

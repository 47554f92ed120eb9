#pragma once
// Photoshop files checked against their bytes before any decoder sees them: the sections before
// the merged image, and the merged image itself (raw or run-length, every row's count and every
// row's packets), must fit the file. The image library reads past its buffers on files that lie.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where the merged image's compression field is; 0 when the header or the sections before the
// image run past the file.
std::size_t PsdImageDataOffset(const std::vector<std::uint8_t>& file);

// True for a file whose merged image fits it; false with `failure` saying what is wrong.
bool CheckPsdContainer(const std::vector<std::uint8_t>& file, std::string& failure);

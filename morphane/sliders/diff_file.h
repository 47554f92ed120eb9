#pragma once
// The slider data file (".mrx"): little-endian count, then per entry the vertex index and the
// three offset floats. No header or version.
#include <cstdint>
#include <vector>

#include "morphane/sliders/slider_data.h"

// Entries read whole are kept; of several entries for one index the last in the file wins; an
// entry with an offset that is infinite or not a number is skipped, as if the file did not hold
// it. A count larger than the bytes (or negative) reads only what is there.
SliderData DecodeDiffFile(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> EncodeDiffFile(const SliderData& data);

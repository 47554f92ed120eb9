#pragma once
// The slider data file (".mrx"): little-endian count, then per entry the vertex index and the
// three offset floats. No header or version.
#include <cstdint>
#include <vector>

#include "morphane/nif/vector3.h"

// Entries read whole are kept, in file order, a later one replacing an earlier one of the same
// index; a count larger than the bytes (or negative) reads only what is there.
DiffSet DecodeDiffFile(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> EncodeDiffFile(const DiffSet& set);

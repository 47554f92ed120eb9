#pragma once
// A block this program does not decode: its bytes are carried through unchanged.
#include <cstdint>
#include <vector>

#include "morphane/nif/nif_block.h"

struct NifRawBlock : NifBlock {
  NifRawBlock() { kind = NifBlockKind::Raw; }

  std::vector<std::uint8_t> bytes;  // exactly `size` bytes
};

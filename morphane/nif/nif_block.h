#pragma once
// The record every part of a loaded mesh starts with: what it is and how long it is in the file.
#include <cstdint>

enum class NifBlockKind : std::uint16_t {
  Header = 0,
  Raw = 1,
  TriShape = 2,
  TriShapeData = 3,
  BSTriShape = 4,
  BSDynamicTriShape = 5,
  SkinPartition = 6,
};

struct NifBlock {
  NifBlockKind kind = NifBlockKind::Raw;
  std::uint32_t size = 0;  // the length recorded in the header; 0 for the header itself
};

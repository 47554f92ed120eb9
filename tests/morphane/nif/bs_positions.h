#pragma once
// Finds, straight from a 2016-edition file's bytes, where each shape's vertex positions lie, walking
// the blocks by their recorded sizes and the offsets the format gives. Written apart from the
// library's reader so the two can check each other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nif_test {

struct PositionCopy {
  std::vector<std::size_t> offsets;  // of vertex i's x (y and z follow)
  bool half = false;                 // three half floats, else three floats
};

struct ShapePositions {
  std::string name;
  std::vector<PositionCopy> copies;
};

// Every BSTriShape and BSDynamicTriShape in block order; false when the file cannot be walked.
bool FindBSPositions(const std::vector<std::uint8_t>& file, std::vector<ShapePositions>& shapes);

// Vertex `i` of `copy`, as floats.
void ReadPosition(const std::vector<std::uint8_t>& file, const PositionCopy& copy, std::size_t i, float xyz[3]);

}  // namespace nif_test

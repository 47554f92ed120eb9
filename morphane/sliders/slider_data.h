#pragma once
// The offsets of one slider data file as the program holds them: sorted flat arrays, so applying
// them is one linear pass. A record never changes once made; every data name, slider and outfit
// naming the same file shares it.
#include <cstdint>
#include <vector>

#include "morphane/nif/vector3.h"

struct SliderData {
  std::vector<std::int32_t> indices;  // ascending, each vertex at most once
  std::vector<Vector3> offsets;       // offsets[k] belongs to indices[k]
};

// The offset listed for the vertex, or nullptr.
const Vector3* FindOffset(const SliderData& data, std::int32_t index);

// Adds offset x weight to each listed vertex; entries whose index lies outside the list are skipped.
void AddOffsets(const SliderData& data, float weight, std::vector<Vector3>& vertices);
// The same for two lists of one length at once, each with its weight: the data is read once.
void AddOffsets(const SliderData& data, float weightA, std::vector<Vector3>& a, float weightB,
                std::vector<Vector3>& b);

// The entries of a set of offsets, in its ascending order.
SliderData ToSliderData(const DiffSet& set);

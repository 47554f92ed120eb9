#pragma once
// A generated shape in the 2016 edition's form: a skinned `BSTriShape` that holds no vertices of
// its own, and the skin partition that holds them all (one partition, one bone), as the game's
// skinned bodies are stored.
#include <cstdint>

#include "morphane/nif/nif_bs_tri_shape.h"
#include "morphane/nif/nif_skin_partition.h"
#include "morphane/nif/nif_tri_shape_data.h"

namespace meshgen {

// Position, UVs, normals, tangents and skin, and colours when `withColors`.
std::uint64_t SkinnedVertexDesc(bool withColors);

NifBSTriShape SkinnedShape(const NifTriShapeData& geometry, NifRef skinInstance, NifRef shaderProperty);
NifSkinPartition SkinPartitionOf(const NifTriShapeData& geometry);

}  // namespace meshgen

#pragma once
// The bytes of the blocks a game mesh carries beside its shapes, which the mesh library keeps raw:
// the root node, its flags record, each shape's shader property and texture set, and a skinned
// shape's skin instance and skin data.
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/nif_tri_shape.h"

namespace meshgen {

std::vector<std::uint8_t> RootNodeBytes(std::uint32_t nameIndex, NifRef flagsRecord,
                                        const std::vector<NifRef>& children,
                                        std::uint32_t userVersion);
std::vector<std::uint8_t> FlagsRecordBytes(std::uint32_t nameIndex, std::uint32_t flags);
std::vector<std::uint8_t> ShaderPropertyBytes(NifRef textureSet);
std::vector<std::uint8_t> TextureSetBytes(const std::vector<std::string>& textures);
// A body-part skin instance on one bone, covering the body part "body".
std::vector<std::uint8_t> DismemberSkinInstanceBytes(NifRef skinData, NifRef skinPartition, NifRef bone);
// Skin data of one bone at the origin that names no vertices itself (the partition weighs them).
std::vector<std::uint8_t> SkinDataBytes();

}  // namespace meshgen

#pragma once
// The bytes of the blocks a game mesh carries beside its shapes, which the mesh library keeps raw:
// the root node, its flags record, and each shape's shader property and texture set.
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

}  // namespace meshgen

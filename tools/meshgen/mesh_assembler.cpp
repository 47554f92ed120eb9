#include "tools/meshgen/mesh_assembler.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"
#include "tools/meshgen/bs_shape_blocks.h"
#include "tools/meshgen/raw_blocks.h"

namespace meshgen {
namespace {

// A neutral first line of the same length as the game's own; nothing reading these meshes checks it.
const char* const VERSION_LINE = "Exported File Format, Version 20.2.0.7\n";
// One byte for each part of the version in the line above: 0x14 is 20, then 2, 0 and 7. The two
// have to agree.
constexpr std::uint32_t FILE_VERSION = 0x14020007;
// These positions hold because the constructor appends the root first and the flags second.
constexpr NifRef ROOT_BLOCK = 0;
constexpr NifRef FLAGS_BLOCK = 1;

constexpr std::uint32_t BS_TRI_SHAPE_EDITION = 100;  // user version 2 of the 2016 edition

std::uint32_t EncodedLength(const NifAnyBlock& block, const NifHeader& header) {
  NifWriter w;
  WriteAnyBlock(block, header, w);
  return static_cast<std::uint32_t>(w.bytes.size());
}

// Position of `text` in `list`, appended when new: names and type names are stored once.
std::size_t FindOrAppend(std::vector<std::string>& list, const std::string& text) {
  const auto found = std::find(list.begin(), list.end(), text);
  if (found != list.end()) return static_cast<std::size_t>(found - list.begin());
  list.push_back(text);
  return list.size() - 1;
}

NifRawBlock Raw(std::vector<std::uint8_t> bytes) {
  NifRawBlock raw;
  raw.bytes = std::move(bytes);
  return raw;
}

}  // namespace

MeshAssembler::MeshAssembler(std::uint32_t userVersion, bool bsTriShapes) {
  NifHeader& h = mesh.header;
  h.versionLine = VERSION_LINE;
  h.version = FILE_VERSION;
  h.endianType = 1;
  h.userVersion = userVersion;
  h.userVersion2 = bsTriShapes ? BS_TRI_SHAPE_EDITION : userVersion >= 12 ? 83 : 34;
  h.creator = "meshgen";
  rootName = StringIndex("Scene Root");
  // The root's contents depend on the shapes; its place is kept and filled in by Finish.
  Append("NiNode", Raw({}));
  Append("BSXFlags", Raw(FlagsRecordBytes(StringIndex("BSX"), 2)));
}

std::uint32_t MeshAssembler::StringIndex(const std::string& text) {
  NifHeader& h = mesh.header;
  const std::size_t index = FindOrAppend(h.strings, text);
  h.numStrings = static_cast<std::uint32_t>(h.strings.size());
  // The longest length only grows, which is right because strings are never removed from the
  // table.
  h.maxStringLength = std::max(h.maxStringLength, static_cast<std::uint32_t>(text.size()));
  return static_cast<std::uint32_t>(index);
}

std::uint16_t MeshAssembler::TypeIndex(const std::string& type) {
  NifHeader& h = mesh.header;
  const std::size_t index = FindOrAppend(h.blockTypes, type);
  h.numBlockTypes = static_cast<std::uint16_t>(h.blockTypes.size());
  return static_cast<std::uint16_t>(index);
}

// Block list, type indices and sizes grow together, so one position is valid in all three. The
// size stays 0 until Finish measures it.
void MeshAssembler::Append(const std::string& type, NifAnyBlock block) {
  mesh.header.blockTypeIndex.push_back(TypeIndex(type));
  mesh.header.blockSizes.push_back(0);
  mesh.blocks.push_back(std::move(block));
  mesh.header.numBlocks = static_cast<std::uint32_t>(mesh.blocks.size());
}

void MeshAssembler::AddShape(const std::string& name, NifTriShapeData geometry,
                             const std::vector<std::string>& textures) {
  const NifRef shapeBlock = static_cast<NifRef>(mesh.blocks.size());
  // Names are given as text and written in the program's code page, as the game's tools write
  // them; one the code page cannot hold is written as given.
  std::string nameInFile = name;
  platform::Utf8ToCodePage(name, nameInFile);
  shapeBlocks.push_back(shapeBlock);
  if (mesh.header.HoldsBSTriShapes()) {
    const NifRef shaderBlock = shapeBlock + 4;
    NifBSTriShape shape = SkinnedShape(geometry, shapeBlock + 1, shaderBlock);
    shape.nameIndex = StringIndex(nameInFile);
    shape.name = nameInFile;
    Append("BSTriShape", std::move(shape));
    Append("BSDismemberSkinInstance", Raw(DismemberSkinInstanceBytes(shapeBlock + 2, shapeBlock + 3, ROOT_BLOCK)));
    Append("NiSkinData", Raw(SkinDataBytes()));
    Append("NiSkinPartition", SkinPartitionOf(geometry));
    Append("BSLightingShaderProperty", Raw(ShaderPropertyBytes(shaderBlock + 1)));
    Append("BSShaderTextureSet", Raw(TextureSetBytes(textures)));
    return;
  }
  NifTriShape shape;
  shape.nameIndex = StringIndex(nameInFile);
  shape.name = nameInFile;
  shape.flags = {0x000E, 0x0000};
  shape.rotation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  shape.scale = 1.0f;
  shape.dataRef = shapeBlock + 1;
  const NifRef shaderBlock = shapeBlock + 2;
  if (mesh.header.userVersion <= 11) {
    shape.numProperties = 1;
    shape.properties = {shaderBlock};
  } else {
    shape.shaderProperty = shaderBlock;
  }
  Append("NiTriShape", std::move(shape));
  Append("NiTriShapeData", std::move(geometry));
  Append("BSLightingShaderProperty", Raw(ShaderPropertyBytes(shaderBlock + 1)));
  Append("BSShaderTextureSet", Raw(TextureSetBytes(textures)));
}

NifFile MeshAssembler::Finish() {
  *mesh.blocks[ROOT_BLOCK].Get<NifRawBlock>() =
      Raw(RootNodeBytes(rootName, FLAGS_BLOCK, shapeBlocks, mesh.header.userVersion));
  for (std::size_t b = 0; b < mesh.blocks.size(); ++b) {
    const std::uint32_t length = EncodedLength(mesh.blocks[b], mesh.header);
    mesh.header.blockSizes[b] = length;
    mesh.blocks[b].Record().size = length;
  }
  return std::move(mesh);
}

}  // namespace meshgen

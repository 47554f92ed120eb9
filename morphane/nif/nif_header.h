#pragma once
// The file header of a mesh: version, block type names, per-block type and size, string table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/nif_block.h"
#include "morphane/nif/nif_stream.h"

struct NifHeader : NifBlock {
  NifHeader() { kind = NifBlockKind::Header; }

  std::string versionLine;  // 38 characters and the line feed that ends them (39 in all)
  std::uint32_t version = 0;
  std::uint8_t endianType = 0;
  std::uint32_t userVersion = 0;
  std::uint32_t numBlocks = 0;
  std::uint32_t userVersion2 = 0;
  std::string creator;
  std::string exportInfo1;
  std::string exportInfo2;
  std::uint16_t numBlockTypes = 0;
  std::vector<std::string> blockTypes;
  std::vector<std::uint16_t> blockTypeIndex;  // per block, index into blockTypes
  std::vector<std::uint32_t> blockSizes;      // per block, its length in bytes
  std::uint32_t numStrings = 0;
  std::uint32_t maxStringLength = 0;
  std::vector<std::string> strings;
  std::uint32_t numGroups = 0;
  std::vector<std::uint32_t> groups;  // numGroups entries, carried through unchanged

  void Read(NifReader& stream);
  void Write(NifWriter& stream) const;

  // The 2016 edition's files: shapes are `BSTriShape` blocks, not `NiTriShape` and its data.
  bool HoldsBSTriShapes() const { return userVersion2 == 100; }
  // The type name of block `b`, or nullptr when the block or its type index is out of range.
  const std::string* BlockType(std::size_t b) const {
    if (b >= blockTypeIndex.size() || blockTypeIndex[b] >= blockTypes.size()) return nullptr;
    return &blockTypes[blockTypeIndex[b]];
  }
};

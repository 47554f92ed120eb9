#pragma once
// Puts shapes together into a whole mesh: header, string table, root node, and each shape's node,
// geometry, shader property and texture set, with every block's recorded size. In the 2016
// edition's form a shape is a skinned `BSTriShape` with its skin instance, skin data and skin
// partition instead of a node and its geometry.
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/nif_file.h"

namespace meshgen {

class MeshAssembler {
 public:
  MeshAssembler(std::uint32_t userVersion, bool bsTriShapes);

  void AddShape(const std::string& name, NifTriShapeData geometry,
                const std::vector<std::string>& textures);
  NifFile Finish();

 private:
  std::uint32_t StringIndex(const std::string& text);
  std::uint16_t TypeIndex(const std::string& type);
  void Append(const std::string& type, NifAnyBlock block);

  NifFile mesh;
  std::vector<NifRef> shapeBlocks;
  std::uint32_t rootName = 0;
};

}  // namespace meshgen

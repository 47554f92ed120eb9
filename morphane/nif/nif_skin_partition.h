#pragma once
// The skin partition of a 2016-edition shape: the shape's vertex records (record i is vertex i),
// then per partition its bones, the vertices it uses, their weights and its triangles, which index
// the records directly.
#include <cstdint>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/nif_block.h"
#include "morphane/nif/nif_bs_vertex.h"
#include "morphane/nif/nif_header.h"
#include "morphane/nif/nif_stream.h"

struct NifSkinPartitionPart {
  std::uint16_t numVertices = 0;
  std::uint16_t numTriangles = 0;
  std::uint16_t numBones = 0;
  std::uint16_t numStrips = 0;
  std::uint16_t numWeightsPerVertex = 0;
  std::vector<std::uint16_t> bones;
  std::uint8_t hasVertexMap = 0;  // non-zero: the list is there
  std::vector<std::uint16_t> vertexMap;  // record numbers
  std::uint8_t hasVertexWeights = 0;
  std::vector<float> vertexWeights;  // numWeightsPerVertex per vertex
  std::vector<std::uint16_t> stripLengths;
  std::uint8_t hasFaces = 0;
  std::vector<std::vector<std::uint16_t>> strips;  // when there are strips
  std::vector<Triangle> triangles;                 // when there are none
  std::uint8_t hasBoneIndices = 0;
  std::vector<std::uint8_t> boneIndices;  // numWeightsPerVertex per vertex
  std::uint8_t lodLevel = 0;
  std::uint8_t globalVB = 0;
  std::uint64_t vertexDesc = 0;
  std::vector<Triangle> trianglesCopy;  // always numTriangles
};

struct NifSkinPartition : NifBlock {
  NifSkinPartition() { kind = NifBlockKind::SkinPartition; }

  std::uint32_t numPartitions = 0;
  std::uint32_t dataSize = 0;    // bytes of `vertexData`
  std::uint32_t vertexSize = 0;  // bytes of one record
  std::uint64_t vertexDesc = 0;
  std::vector<NifBSVertex> vertexData;  // dataSize / vertexSize records
  std::vector<NifSkinPartitionPart> partitions;

  std::size_t RecordCount() const { return vertexSize == 0 ? 0 : dataSize / vertexSize; }

  void Read(NifReader& stream, const NifHeader& header);
  void Write(NifWriter& stream, const NifHeader& header) const;
};

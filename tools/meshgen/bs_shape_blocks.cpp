#include "tools/meshgen/bs_shape_blocks.h"

#include <algorithm>
#include <cmath>

#include "morphane/nif/half_float.h"

namespace meshgen {
namespace {

constexpr std::uint64_t DESC_WITH_COLORS = 0x0007B0008765040B;
constexpr std::uint64_t DESC_WITHOUT_COLORS = 0x0005B0007065040A;
constexpr std::uint16_t HALF_ONE = 0x3C00;

// A unit vector component in [-1, 1] as the byte the format stores: b / 255 * 2 - 1.
std::uint8_t NormByte(float value) {
  const float b = std::round((std::clamp(value, -1.0f, 1.0f) + 1.0f) * 127.5f);
  return static_cast<std::uint8_t>(b);
}

std::uint8_t ColorByte(float value) { return static_cast<std::uint8_t>(std::round(std::clamp(value, 0.0f, 1.0f) * 255)); }

NifBSVertex Vertex(const NifTriShapeData& g, std::size_t i) {
  NifBSVertex v;
  v.position = g.vertices[i];
  const Vector3 n = i < g.normals.size() ? g.normals[i] : Vector3{0, 0, 1};
  const Vector3 t = i < g.tangents.size() ? g.tangents[i] : Vector3{1, 0, 0};
  const Vector3 b = i < g.bitangents.size() ? g.bitangents[i] : Vector3{0, 1, 0};
  v.bitangentX = b.x;
  if (i < g.uvs.size()) v.uv = {FloatToHalf(g.uvs[i].u), FloatToHalf(g.uvs[i].v)};
  v.normal = {NormByte(n.x), NormByte(n.y), NormByte(n.z)};
  v.bitangentY = NormByte(b.y);
  v.tangent = {NormByte(t.x), NormByte(t.y), NormByte(t.z)};
  v.bitangentZ = NormByte(b.z);
  if (i < g.vertexColors.size()) {
    const Color4& c = g.vertexColors[i];
    v.color = {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
  }
  v.boneWeights = {HALF_ONE, 0, 0, 0};
  return v;
}

}  // namespace

std::uint64_t SkinnedVertexDesc(bool withColors) { return withColors ? DESC_WITH_COLORS : DESC_WITHOUT_COLORS; }

NifBSTriShape SkinnedShape(const NifTriShapeData& geometry, NifRef skinInstance, NifRef shaderProperty) {
  NifBSTriShape shape;
  shape.flags = {0x000E, 0x0000};
  shape.rotation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  shape.scale = 1.0f;
  shape.skin = skinInstance;
  shape.shaderProperty = shaderProperty;
  shape.vertexDesc = SkinnedVertexDesc(geometry.hasVertexColors == 1);
  return shape;
}

NifSkinPartition SkinPartitionOf(const NifTriShapeData& geometry) {
  NifSkinPartition partition;
  partition.vertexDesc = SkinnedVertexDesc(geometry.hasVertexColors == 1);
  partition.vertexSize = static_cast<std::uint32_t>(VertexRecordBytes(partition.vertexDesc));
  for (std::size_t i = 0; i < geometry.vertices.size(); ++i) partition.vertexData.push_back(Vertex(geometry, i));
  partition.dataSize = static_cast<std::uint32_t>(partition.vertexData.size()) * partition.vertexSize;

  NifSkinPartitionPart part;
  part.numVertices = static_cast<std::uint16_t>(geometry.vertices.size());
  part.numTriangles = static_cast<std::uint16_t>(geometry.triangles.size());
  part.numBones = 1;
  part.numWeightsPerVertex = 4;
  part.bones = {0};
  part.hasVertexMap = 1;
  part.hasVertexWeights = 1;
  part.hasFaces = 1;
  part.hasBoneIndices = 1;
  for (std::uint16_t i = 0; i < part.numVertices; ++i) {
    part.vertexMap.push_back(i);
    part.vertexWeights.insert(part.vertexWeights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
    part.boneIndices.insert(part.boneIndices.end(), {0, 0, 0, 0});
  }
  part.triangles = geometry.triangles;
  part.vertexDesc = partition.vertexDesc;
  part.trianglesCopy = geometry.triangles;
  partition.partitions = {part};
  partition.numPartitions = 1;
  return partition;
}

}  // namespace meshgen

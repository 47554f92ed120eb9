#include "morphane/nif/bs_shape_geometry.h"

#include <bit>

#include "morphane/nif/half_float.h"

namespace {

bool HasPositions(std::uint64_t vertexDesc, const std::vector<NifBSVertex>& records) {
  return !records.empty() && (VertexAttributes(vertexDesc) & VERTEX_HAS_POSITION) != 0;
}

bool SameBits(const Vector3& a, const Vector3& b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

void PositionsOf(const std::vector<NifBSVertex>& records, std::vector<Vector3>& positions) {
  positions.reserve(records.size());
  for (const NifBSVertex& record : records) positions.push_back(record.position);
}

// Triangles of a strip: every three consecutive indices, every other one turned so all face the
// same way; those with a repeated corner are left out.
void AppendStrip(const std::vector<std::uint16_t>& strip, std::vector<Triangle>& triangles) {
  for (std::size_t j = 2; j < strip.size(); ++j) {
    Triangle t{strip[j - 2], strip[j - 1], strip[j]};
    if (j % 2 == 1) std::swap(t.b, t.c);
    if (t.a != t.b && t.b != t.c && t.a != t.c) triangles.push_back(t);
  }
}

bool TrianglesInside(const std::vector<Triangle>& triangles, std::size_t count) {
  for (const Triangle& t : triangles) {
    if (t.a >= count || t.b >= count || t.c >= count) return false;
  }
  return true;
}

bool IndicesInside(const std::vector<std::uint16_t>& indices, std::size_t count) {
  for (std::uint16_t index : indices) {
    if (index >= count) return false;
  }
  return true;
}

}  // namespace

std::size_t BSVertexCount(const NifBSTriShape& shape, const NifSkinPartition* partition) {
  if (shape.numVertices > 0 || !partition) return shape.numVertices;
  return partition->RecordCount();
}

bool BSShapeFits(const NifBSTriShape& shape, const NifSkinPartition* partition) {
  if (!partition) return true;
  const std::size_t records = partition->RecordCount();
  if (shape.numVertices > 0 && records > 0 && records != shape.numVertices) return false;
  // The partitions index the records when there are any, else the shape's own vertices.
  const std::size_t count = records > 0 ? records : shape.numVertices;
  for (const NifSkinPartitionPart& part : partition->partitions) {
    if (!IndicesInside(part.vertexMap, count) || !TrianglesInside(part.triangles, count) ||
        !TrianglesInside(part.trianglesCopy, count)) {
      return false;
    }
    for (const auto& strip : part.strips) {
      if (!IndicesInside(strip, count)) return false;
    }
  }
  return true;
}

bool ReadBSPositions(const NifBSTriShape& shape, const NifSkinPartition* partition,
                     std::vector<Vector3>& positions) {
  positions.clear();
  if (shape.IsDynamic() && !shape.dynamicVertices.empty()) {
    positions.reserve(shape.dynamicVertices.size());
    for (const auto& entry : shape.dynamicVertices) positions.push_back({entry[0], entry[1], entry[2]});
  } else if (HasPositions(shape.vertexDesc, shape.vertices)) {
    PositionsOf(shape.vertices, positions);
  } else if (partition && HasPositions(partition->vertexDesc, partition->vertexData)) {
    PositionsOf(partition->vertexData, positions);
  } else if (!shape.particleVertices.empty()) {
    positions.reserve(shape.particleVertices.size());
    for (const auto& half : shape.particleVertices) {
      positions.push_back({HalfToFloat(half[0]), HalfToFloat(half[1]), HalfToFloat(half[2])});
    }
  } else {
    return false;
  }
  return true;
}

void WriteBSPositions(NifBSTriShape& shape, NifSkinPartition* partition, const std::vector<Vector3>& before,
                      const std::vector<Vector3>& after) {
  const bool ownRecords = HasPositions(shape.vertexDesc, shape.vertices);
  const bool partitionRecords = partition && HasPositions(partition->vertexDesc, partition->vertexData);
  for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
    const Vector3& p = after[i];
    if (SameBits(p, before[i])) continue;
    if (i < shape.dynamicVertices.size()) {
      shape.dynamicVertices[i][0] = p.x;
      shape.dynamicVertices[i][1] = p.y;
      shape.dynamicVertices[i][2] = p.z;
    }
    if (ownRecords && i < shape.vertices.size()) shape.vertices[i].position = p;
    if (partitionRecords && i < partition->vertexData.size()) partition->vertexData[i].position = p;
    if (i < shape.particleVertices.size()) shape.particleVertices[i] = {FloatToHalf(p.x), FloatToHalf(p.y), FloatToHalf(p.z)};
  }
}

void ReadBSTriangles(const NifBSTriShape& shape, const NifSkinPartition* partition,
                     std::vector<Triangle>& triangles) {
  triangles.clear();
  if (!shape.triangles.empty()) {
    triangles = shape.triangles;
    return;
  }
  if (!partition) return;
  for (const NifSkinPartitionPart& part : partition->partitions) {
    triangles.insert(triangles.end(), part.triangles.begin(), part.triangles.end());
    for (const auto& strip : part.strips) AppendStrip(strip, triangles);
  }
}

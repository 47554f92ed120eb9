#include <cmath>
#include <utility>

#include "morphane/nif/bs_shape_geometry.h"
#include "morphane/nif/nif_file.h"
#include "platform/text.h"

namespace {

constexpr double DIFF_THRESHOLD = 0.0001;

const char* const SKIN_INSTANCE_TYPES[] = {"NiSkinInstance", "BSDismemberSkinInstance"};
constexpr std::size_t SKIN_PARTITION_REF_OFFSET = 4;

bool IsSkinInstance(const std::string* type) {
  if (!type) return false;
  for (const char* name : SKIN_INSTANCE_TYPES) {
    if (*type == name) return true;
  }
  return false;
}

// A block number that names a block of the list, or -1.
std::int32_t BlockIndex(std::int32_t ref, std::size_t count) {
  return ref >= 0 && static_cast<std::size_t>(ref) < count ? ref : -1;
}

// A mesh file says nothing of its encoding: its names are in the program's code page, as the
// Windows tools that wrote them had it. The document keeps their bytes; callers speak text.
// Looked up for every block at every search: ASCII names, the same in every code page, need no converting.
std::string ShapeName(const NifAVObject& shape) {
  return platform::IsAscii(shape.name) ? shape.name : platform::CodePageToUtf8(shape.name);
}

}  // namespace

const NifAVObject* NifFile::FindShape(const std::string& name) const {
  for (const NifAnyBlock& block : blocks) {
    const NifAVObject* shape = ShapeNode(block);
    if (shape && ShapeName(*shape) == name) return shape;
  }
  return nullptr;
}

NifAVObject* NifFile::FindShape(const std::string& name) {
  return const_cast<NifAVObject*>(std::as_const(*this).FindShape(name));
}

std::int32_t NifFile::GetShapeNames(std::vector<std::string>& names) const {
  names.clear();
  for (const NifAnyBlock& block : blocks) {
    if (const NifAVObject* shape = ShapeNode(block)) names.push_back(ShapeName(*shape));
  }
  return static_cast<std::int32_t>(names.size());
}

const NifTriShapeData* NifFile::ShapeGeometry(const NifAVObject& shape) const {
  if (shape.kind != NifBlockKind::TriShape) return nullptr;
  const std::int32_t b = BlockIndex(static_cast<const NifTriShape&>(shape).dataRef, blocks.size());
  return b < 0 ? nullptr : blocks[static_cast<std::size_t>(b)].Get<NifTriShapeData>();
}

NifTriShapeData* NifFile::ShapeGeometry(const NifAVObject& shape) {
  return const_cast<NifTriShapeData*>(std::as_const(*this).ShapeGeometry(shape));
}

const NifSkinPartition* NifFile::ShapeSkinPartition(const NifBSTriShape& shape) const {
  const std::int32_t instance = BlockIndex(shape.skin, blocks.size());
  if (instance < 0 || !IsSkinInstance(header.BlockType(static_cast<std::size_t>(instance)))) return nullptr;
  const auto* raw = blocks[static_cast<std::size_t>(instance)].Get<NifRawBlock>();
  if (!raw || raw->bytes.size() < SKIN_PARTITION_REF_OFFSET + 4) return nullptr;
  NifReader reader(raw->bytes.data() + SKIN_PARTITION_REF_OFFSET, 4);
  std::int32_t ref = -1;
  reader.I32(ref);
  const std::int32_t b = BlockIndex(ref, blocks.size());
  return b < 0 ? nullptr : blocks[static_cast<std::size_t>(b)].Get<NifSkinPartition>();
}

NifSkinPartition* NifFile::ShapeSkinPartition(const NifBSTriShape& shape) {
  return const_cast<NifSkinPartition*>(std::as_const(*this).ShapeSkinPartition(shape));
}

bool NifFile::SkinnedShapesFit() const {
  for (const NifAnyBlock& block : blocks) {
    const auto* shape = block.Get<NifBSTriShape>();
    if (shape && !BSShapeFits(*shape, ShapeSkinPartition(*shape))) return false;
  }
  return true;
}

bool NifFile::GetVertices(const std::string& name, std::vector<Vector3>& vertices) const {
  vertices.clear();
  const NifAVObject* shape = FindShape(name);
  if (!shape) return false;
  if (shape->kind == NifBlockKind::TriShape) {
    const NifTriShapeData* geometry = ShapeGeometry(*shape);
    if (!geometry) return false;
    vertices = geometry->vertices;
    return true;
  }
  const auto& bsShape = static_cast<const NifBSTriShape&>(*shape);
  return ReadBSPositions(bsShape, ShapeSkinPartition(bsShape), vertices);
}

bool NifFile::GetTriangles(const std::string& shapeName, std::vector<Triangle>& triangles) const {
  triangles.clear();
  const NifAVObject* shape = FindShape(shapeName);
  if (!shape) return false;
  if (shape->kind == NifBlockKind::TriShape) {
    const NifTriShapeData* geometry = ShapeGeometry(*shape);
    if (!geometry || geometry->hasTriangles != 1) return false;
    triangles = geometry->triangles;
  } else {
    const auto& bsShape = static_cast<const NifBSTriShape&>(*shape);
    ReadBSTriangles(bsShape, ShapeSkinPartition(bsShape), triangles);
  }
  return !triangles.empty();
}

void NifFile::SetVertices(const std::string& name, const std::vector<Vector3>& vertices) {
  NifAVObject* shape = FindShape(name);
  if (!shape) return;
  if (shape->kind == NifBlockKind::TriShape) {
    NifTriShapeData* geometry = ShapeGeometry(*shape);
    if (!geometry || geometry->vertices.size() != vertices.size()) return;
    geometry->vertices = vertices;
    return;
  }
  auto& bsShape = static_cast<NifBSTriShape&>(*shape);
  NifSkinPartition* partition = ShapeSkinPartition(bsShape);
  std::vector<Vector3> before;
  if (!ReadBSPositions(bsShape, partition, before) || before.size() != vertices.size()) return;
  WriteBSPositions(bsShape, partition, before, vertices);
}

std::vector<Vector3>* NifFile::HeldVertices(const std::string& name) {
  return const_cast<std::vector<Vector3>*>(std::as_const(*this).HeldVertices(name));
}

const std::vector<Vector3>* NifFile::HeldVertices(const std::string& name) const {
  const NifAVObject* shape = FindShape(name);
  if (!shape || shape->kind != NifBlockKind::TriShape) return nullptr;
  const NifTriShapeData* geometry = ShapeGeometry(*shape);
  return geometry ? &geometry->vertices : nullptr;
}

std::int32_t NifFile::CalcShapeDiff(const std::string& baseName, const std::vector<Vector3>* target,
                                    DiffSet& diff) const {
  diff.clear();
  std::vector<Vector3> base;
  if (!GetVertices(baseName, base)) return 1;
  if (!target) return SHAPE_DIFF_NO_TARGET;
  if (target->size() != base.size()) return SHAPE_DIFF_COUNT_MISMATCH;
  for (std::size_t i = 0; i < base.size(); ++i) {
    const Vector3 d{(*target)[i].x - base[i].x, (*target)[i].y - base[i].y, (*target)[i].z - base[i].z};
    if (std::fabs(double{d.x}) > DIFF_THRESHOLD || std::fabs(double{d.y}) > DIFF_THRESHOLD ||
        std::fabs(double{d.z}) > DIFF_THRESHOLD) {
      diff[static_cast<std::int32_t>(i)] = d;
    }
  }
  return 0;
}

#include <cmath>
#include <utility>

#include "morphane/nif/nif_file.h"

namespace {

constexpr double DIFF_THRESHOLD = 0.0001;

}  // namespace

const NifTriShape* NifFile::FindShape(const std::string& name) const {
  for (const NifAnyBlock& block : blocks) {
    const auto* shape = std::get_if<NifTriShape>(&block);
    if (shape && shape->name == name) return shape;
  }
  return nullptr;
}

NifTriShape* NifFile::FindShape(const std::string& name) {
  return const_cast<NifTriShape*>(std::as_const(*this).FindShape(name));
}

std::int32_t NifFile::GetShapeNames(std::vector<std::string>& names) const {
  names.clear();
  for (const NifAnyBlock& block : blocks) {
    if (const auto* shape = std::get_if<NifTriShape>(&block)) names.push_back(shape->name);
  }
  return static_cast<std::int32_t>(names.size());
}

const NifTriShapeData* NifFile::ShapeGeometry(const NifTriShape& shape) const {
  if (shape.dataRef < 0 || static_cast<std::size_t>(shape.dataRef) >= blocks.size()) return nullptr;
  return std::get_if<NifTriShapeData>(&blocks[static_cast<std::size_t>(shape.dataRef)]);
}

NifTriShapeData* NifFile::ShapeGeometry(const NifTriShape& shape) {
  return const_cast<NifTriShapeData*>(std::as_const(*this).ShapeGeometry(shape));
}

bool NifFile::GetVertices(const std::string& name, std::vector<Vector3>& vertices) const {
  vertices.clear();
  const NifTriShape* shape = FindShape(name);
  const NifTriShapeData* geometry = shape ? ShapeGeometry(*shape) : nullptr;
  if (!geometry) return false;
  vertices = geometry->vertices;
  return true;
}

bool NifFile::GetTriangles(const std::string& shapeName, std::vector<Triangle>& triangles) const {
  triangles.clear();
  const NifTriShape* shape = FindShape(shapeName);
  const NifTriShapeData* geometry = shape ? ShapeGeometry(*shape) : nullptr;
  if (!geometry || geometry->hasTriangles != 1) return false;
  triangles = geometry->triangles;
  return !triangles.empty();
}

void NifFile::SetVertices(const std::string& name, const std::vector<Vector3>& vertices) {
  NifTriShape* shape = FindShape(name);
  NifTriShapeData* geometry = shape ? ShapeGeometry(*shape) : nullptr;
  if (!geometry || geometry->vertices.size() != vertices.size()) return;
  geometry->vertices = vertices;
}

std::int32_t NifFile::CalcShapeDiff(const std::string& baseName, const std::vector<Vector3>* target,
                                    DiffSet& diff) const {
  diff.clear();
  const NifTriShape* shape = FindShape(baseName);
  const NifTriShapeData* geometry = shape ? ShapeGeometry(*shape) : nullptr;
  if (!geometry) return 1;
  if (!target) return SHAPE_DIFF_NO_TARGET;
  const std::vector<Vector3>& base = geometry->vertices;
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

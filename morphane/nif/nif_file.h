#pragma once
// A loaded mesh: the header and every block in file order (list index = block number). Only the
// two triangle-shape block types are decoded; every other block is carried through as raw bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "morphane/nif/nif_block.h"
#include "morphane/nif/nif_header.h"
#include "morphane/nif/nif_raw_block.h"
#include "morphane/nif/nif_result.h"
#include "morphane/nif/nif_tri_shape.h"
#include "morphane/nif/nif_tri_shape_data.h"
#include "morphane/nif/vector3.h"

// One block of any kind; its `kind` field always agrees with the alternative held.
using NifAnyBlock = std::variant<NifRawBlock, NifTriShape, NifTriShapeData>;

const NifBlock& BlockRecord(const NifAnyBlock& block);

// Results of CalcShapeDiff beyond 0 done and 1 base shape or geometry missing.
constexpr std::int32_t SHAPE_DIFF_NO_TARGET = 2;
constexpr std::int32_t SHAPE_DIFF_COUNT_MISMATCH = 3;

struct NifFile {
  NifHeader header;
  std::vector<NifAnyBlock> blocks;

  // NIF_OK, NIF_CANNOT_OPEN, or NIF_MALFORMED. A failed load leaves the document as it was (empty,
  // when called once as intended), never half-read; a successful one replaces what it held.
  std::int32_t Load(const std::string& path);
  std::int32_t LoadBytes(const std::uint8_t* data, std::size_t size);

  // Writes through a temporary file renamed over `path` only when every write succeeded: NIF_OK,
  // NIF_CANNOT_OPEN (an existing file is then untouched), or NIF_MALFORMED for a document whose
  // lists disagree with their counts (nothing is written).
  std::int32_t Save(const std::string& path) const;
  // The bytes Save writes; false for a document that cannot be encoded.
  bool Encode(std::vector<std::uint8_t>& bytes) const;

  // The first shape named `name` (exact, case-sensitive), or nullptr.
  NifTriShape* FindShape(const std::string& name);
  const NifTriShape* FindShape(const std::string& name) const;
  // Every shape's name in block order, duplicates included; returns their number.
  std::int32_t GetShapeNames(std::vector<std::string>& names) const;
  // The shape's vertex positions; false (and `vertices` empty) when the shape or its geometry is
  // missing.
  bool GetVertices(const std::string& name, std::vector<Vector3>& vertices) const;
  // Replaces the shape's positions; does nothing unless the shape, its geometry and a list of the
  // same length are there.
  void SetVertices(const std::string& name, const std::vector<Vector3>& vertices);
  // The shape's triangles as vertex indices; false (and `triangles` empty) when the shape, its
  // geometry or its triangles are missing.
  bool GetTriangles(const std::string& shapeName, std::vector<Triangle>& triangles) const;
  // Offsets target - base for every vertex more than 0.0001 away in some coordinate: 0 done,
  // 1 base shape or its geometry missing, SHAPE_DIFF_NO_TARGET, SHAPE_DIFF_COUNT_MISMATCH.
  std::int32_t CalcShapeDiff(const std::string& baseName, const std::vector<Vector3>* target,
                             DiffSet& diff) const;

  // The geometry block `shape` refers to, or nullptr when the reference is out of range or names
  // a block of another kind.
  NifTriShapeData* ShapeGeometry(const NifTriShape& shape);
  const NifTriShapeData* ShapeGeometry(const NifTriShape& shape) const;
};

#pragma once
// A loaded mesh: the header and every block in file order (list index = block number). Only the
// blocks that carry shapes are decoded, by edition: `NiTriShape` and `NiTriShapeData` in the 2011
// edition's files, `BSTriShape`, `BSDynamicTriShape` and `NiSkinPartition` in the 2016 edition's
// (user version 2 = 100); every other block is carried through as raw bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/nif_any_block.h"
#include "morphane/nif/nif_block.h"
#include "morphane/nif/nif_bs_tri_shape.h"
#include "morphane/nif/nif_header.h"
#include "morphane/nif/nif_raw_block.h"
#include "morphane/nif/nif_result.h"
#include "morphane/nif/nif_skin_partition.h"
#include "morphane/nif/nif_tri_shape.h"
#include "morphane/nif/nif_tri_shape_data.h"
#include "morphane/nif/vector3.h"
#include "platform/files.h"

// A mesh encoded with its long lists left where they lie in the document (NifWriter::Borrowed):
// the file's bytes are `bytes` with each borrowed piece put in at its place. Valid while the
// document lives unchanged.
struct NifEncoding {
  std::vector<std::uint8_t> bytes;
  std::vector<NifWriter::Borrowed> borrowed;

  // Writes the file's bytes in order; false as soon as a write fails.
  bool WriteTo(platform::SafeFile& file) const;
};

const NifBlock& BlockRecord(const NifAnyBlock& block);
// Encodes a block of any kind: a decoded one by its fields, a raw one as its bytes.
void WriteAnyBlock(const NifAnyBlock& block, const NifHeader& header, NifWriter& writer);

// The shape node held by `block`, of either edition, or nullptr.
const NifAVObject* ShapeNode(const NifAnyBlock& block);

// Results of CalcShapeDiff beyond 0 done and 1 base shape or geometry missing.
constexpr std::int32_t SHAPE_DIFF_NO_TARGET = 2;
constexpr std::int32_t SHAPE_DIFF_COUNT_MISMATCH = 3;

struct NifFile {
  NifHeader header;
  std::vector<NifAnyBlock> blocks;

  // NIF_OK, NIF_CANNOT_OPEN, or NIF_MALFORMED (also for a 2016-edition shape whose vertex counts
  // disagree with its skin partition's, or whose triangles index past its vertices). A failed load
  // leaves the document as it was (empty, when called once as intended), never half-read; a
  // successful one replaces what it held.
  std::int32_t Load(const std::string& path);
  std::int32_t LoadBytes(const std::uint8_t* data, std::size_t size);

  // Writes through a temporary file renamed over `path` only when every write succeeded: NIF_OK,
  // NIF_CANNOT_OPEN (an existing file is then untouched), or NIF_MALFORMED for a document whose
  // lists disagree with their counts (nothing is written).
  std::int32_t Save(const std::string& path) const;
  // The bytes Save writes; false for a document that cannot be encoded.
  bool Encode(std::vector<std::uint8_t>& bytes) const;
  // The same without copying the long lists: for writing straight to a file.
  bool Encode(NifEncoding& encoding) const;

  // Shape names are text (UTF-8); the file holds them in the program's code page.
  // The first shape of either edition named `name` (exact, case-sensitive), or nullptr.
  NifAVObject* FindShape(const std::string& name);
  const NifAVObject* FindShape(const std::string& name) const;
  // Every shape's name in block order, duplicates included; returns their number.
  std::int32_t GetShapeNames(std::vector<std::string>& names) const;
  // The shape's vertex positions; false (and `vertices` empty) when the shape or its geometry is
  // missing. A 2016-edition shape's come from the copy the game draws: a dynamic shape's own list,
  // else its vertex records, else its skin partition's.
  bool GetVertices(const std::string& name, std::vector<Vector3>& vertices) const;
  // Replaces the shape's positions; does nothing unless the shape, its geometry and a list of the
  // same length are there. A 2016-edition shape's vertex that moves is written into every copy
  // there is (its records, its skin partition's, its dynamic list, its half-precision particle
  // copy), each in its own precision; a vertex that does not move keeps its exact bytes.
  void SetVertices(const std::string& name, const std::vector<Vector3>& vertices);
  // The shape's positions where the document holds them as one list of its own (a 2011-edition
  // shape's geometry), to be changed in place; nullptr otherwise (GetVertices and SetVertices then).
  std::vector<Vector3>* HeldVertices(const std::string& name);
  const std::vector<Vector3>* HeldVertices(const std::string& name) const;
  // The shape's triangles as vertex indices; false (and `triangles` empty) when the shape, its
  // geometry or its triangles are missing. A skinned 2016-edition shape's are its partitions', in
  // partition order.
  bool GetTriangles(const std::string& shapeName, std::vector<Triangle>& triangles) const;
  // Offsets target - base for every vertex more than 0.0001 away in some coordinate: 0 done,
  // 1 base shape or its geometry missing, SHAPE_DIFF_NO_TARGET, SHAPE_DIFF_COUNT_MISMATCH.
  std::int32_t CalcShapeDiff(const std::string& baseName, const std::vector<Vector3>* target,
                             DiffSet& diff) const;

  // The geometry block a 2011-edition `shape` refers to, or nullptr when the shape is of the other
  // edition or the reference is out of range or names a block of another kind.
  NifTriShapeData* ShapeGeometry(const NifAVObject& shape);
  const NifTriShapeData* ShapeGeometry(const NifAVObject& shape) const;
  // The skin partition a 2016-edition shape's skin instance leads to, or nullptr.
  NifSkinPartition* ShapeSkinPartition(const NifBSTriShape& shape);
  const NifSkinPartition* ShapeSkinPartition(const NifBSTriShape& shape) const;
  // Every 2016-edition shape agrees with its skin partition: the same number of vertices where
  // both count them, and every vertex map entry and triangle inside the vertex list.
  bool SkinnedShapesFit() const;
};

#pragma once
// Positions and triangles of a 2016-edition shape, wherever its blocks keep them.
#include <cstddef>
#include <vector>

#include "morphane/nif/mesh_types.h"
#include "morphane/nif/nif_bs_tri_shape.h"
#include "morphane/nif/nif_skin_partition.h"
#include "morphane/nif/vector3.h"

// The shape's vertex count: its own count, else its partition's record count.
std::size_t BSVertexCount(const NifBSTriShape& shape, const NifSkinPartition* partition);
// The counts agree and every index of the partition lies inside the vertex list.
bool BSShapeFits(const NifBSTriShape& shape, const NifSkinPartition* partition);
// False when no copy of the positions is there.
bool ReadBSPositions(const NifBSTriShape& shape, const NifSkinPartition* partition,
                     std::vector<Vector3>& positions);
// Writes vertex i into every copy where it differs bit for bit from `before` (the positions
// ReadBSPositions gave, of the same length as `after`).
void WriteBSPositions(NifBSTriShape& shape, NifSkinPartition* partition, const std::vector<Vector3>& before,
                      const std::vector<Vector3>& after);
// The shape's own triangles, else its partitions' (strips turned into triangles).
void ReadBSTriangles(const NifBSTriShape& shape, const NifSkinPartition* partition,
                     std::vector<Triangle>& triangles);

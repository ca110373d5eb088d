// The shape of a block: its faces and hit boxes.
#pragma once

#include "voxel/palette/FaceMeshData.h"
#include "voxel/palette/HitboxInfo.h"

#include <array>
#include <string>
#include <vector>

namespace palomir {

/// A block shape shared by every block type that has it. Faces are in the order +z, +x, -z,
/// -x, top, bottom; a face that shows nothing has no vertices.
struct VoxelMeshData {
    std::string blockName;
    std::array<FaceMeshData, 6> faces;
    std::vector<HitboxInfo> hitboxInfo;
};

} // namespace palomir

// The render attributes of a block type, flattened for a mesh store.
#pragma once

#include "voxel/palette/BlockType.h"

namespace palomir {

/// A block type's render attributes with where its faces start in a shared store of faces.
struct BakedBlockType {
    MaterialType materialType = MaterialType::None;
    bool isNonCube = false;
    bool isDirectional = false;
    bool isFence = false;
    bool isRequireMatch = false;
    int lightLevelx = 0;
    int startFaceMeshIndex = 0;
    int startFacingMapFaceIndex = 0;

    BakedBlockType() = default;
    BakedBlockType(const BlockType& type, int startFaceMeshIndex, int startFacingMapFaceIndex)
        : materialType(type.materialType), isNonCube(type.isNonCube),
          isDirectional(type.isDirectional), isFence(type.isFence),
          isRequireMatch(type.isRequireMatch), lightLevelx(type.lightLevelx),
          startFaceMeshIndex(startFaceMeshIndex), startFacingMapFaceIndex(startFacingMapFaceIndex)
    {}
};

} // namespace palomir

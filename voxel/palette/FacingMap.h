// The connector faces a fence draws toward its neighbours.
#pragma once

#include "voxel/palette/FaceMeshData.h"

#include <array>

namespace palomir {

/// Four connectors, toward -z, +z, -x and +x in that order.
struct FacingMap {
    std::array<FaceMeshData, 4> faces;

    const FaceMeshData& operator[](int index) const { return faces[index]; }
};

} // namespace palomir

// The geometry of one face of a block mesh.
#pragma once

#include "voxel/palette/VertData.h"

#include <string>
#include <vector>

namespace palomir {

/// The quads a block shows toward one of its six face directions (or one fence connector).
/// Triangles are clockwise seen from outside. A face with ambient occlusion has exactly four
/// vertices, and `flipedTriangles` splits that quad along its other diagonal.
struct FaceMeshData {
    std::string direction;
    glm::vec3 normal{0.0f};
    std::vector<VertData> vertData;
    std::vector<int> triangles;
    std::vector<int> flipedTriangles;
    bool isApplyAmbientOcclusion = false;
};

} // namespace palomir

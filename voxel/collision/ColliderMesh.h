// The collision mesh of one chunk.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace palomir {

/// Chunk-local triangles over the exposed sides of the blocks' hit boxes, for a mesh collider.
struct ColliderMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;

    bool Empty() const { return triangles.empty(); }
};

} // namespace palomir

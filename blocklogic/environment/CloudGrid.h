// A block of cloud cells, and the mesh of their outer faces.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace palomir {

class Mesh;

/// Which cells of a box are cloud. Cells are (x, y, z) with y the layer in height.
class CloudGrid {
public:
    CloudGrid() = default;
    CloudGrid(int sizeX, int sizeY, int sizeZ);

    glm::ivec3 Size() const { return size; }
    bool Contains(glm::ivec3 cell) const;
    /// False outside the grid.
    bool IsCloud(glm::ivec3 cell) const;
    void Set(glm::ivec3 cell, bool cloud);

    /// The faces of the cloud cells with `from` <= cell < `to`, each face shown only where its
    /// neighbour is not a cloud cell of the grid (cells of the rest of the grid count too).
    /// Positions are relative to `from`; the cells are visited x, then height, then z.
    std::shared_ptr<Mesh> FaceMesh(glm::ivec3 from, glm::ivec3 to) const;
    std::shared_ptr<Mesh> FaceMesh() const { return FaceMesh(glm::ivec3(0), size); }

private:
    size_t Index(glm::ivec3 cell) const;

    glm::ivec3 size{0};
    std::vector<uint8_t> cells;
};

} // namespace palomir

/*
 * Keeps a box of cells as one byte each in a flat array and turns a part of it into a mesh of
 * quads. Reads and writes go through a bounds check, so a cell outside reads as empty and setting
 * it does nothing.
 */
#include "blocklogic/environment/CloudGrid.h"

#include "platform/Render.h"
#include "voxel/data/VoxelData.h"

#include <glm/vec2.hpp>

namespace palomir {

namespace {

constexpr int FACES = 6;
constexpr int CORNERS = 4;
/// The corners' texture coordinates, in the order of a face's quad.
constexpr glm::vec2 FACE_UVS[CORNERS] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

} // namespace

// Negative sizes become 0 and give an empty grid. `size` is declared before `cells`, so it is
// ready when the cell count is computed from it.
CloudGrid::CloudGrid(int sizeX, int sizeY, int sizeZ)
    : size(glm::max(glm::ivec3(sizeX, sizeY, sizeZ), glm::ivec3(0))),
      cells(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * static_cast<size_t>(size.z),
            0)
{}

bool CloudGrid::Contains(glm::ivec3 cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.z >= 0 && cell.x < size.x && cell.y < size.y &&
           cell.z < size.z;
}

// z varies fastest, then y, then x: in a 64 × 16 × 64 grid cell (1, 2, 3) is (1 × 16 + 2) × 64 + 3
// = 1155. Does no check, so call `Contains` first.
size_t CloudGrid::Index(glm::ivec3 cell) const
{
    return (static_cast<size_t>(cell.x) * static_cast<size_t>(size.y) +
            static_cast<size_t>(cell.y)) *
               static_cast<size_t>(size.z) +
           static_cast<size_t>(cell.z);
}

bool CloudGrid::IsCloud(glm::ivec3 cell) const
{
    return Contains(cell) && cells[Index(cell)] != 0;
}

void CloudGrid::Set(glm::ivec3 cell, bool cloud)
{
    if (Contains(cell)) {
        cells[Index(cell)] = cloud ? 1 : 0;
    }
}

std::shared_ptr<Mesh> CloudGrid::FaceMesh(glm::ivec3 from, glm::ivec3 to) const
{
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    for (int x = from.x; x < to.x; ++x) {
        for (int y = from.y; y < to.y; ++y) {
            for (int z = from.z; z < to.z; ++z) {
                const glm::ivec3 cell(x, y, z);
                if (!IsCloud(cell)) {
                    continue;
                }
                for (int face = 0; face < FACES; ++face) {
                    const glm::ivec3 direction = VoxelData::faceChecksTest[face];
                    // Two touching cloud cells give 10 faces instead of 12, while faces at the
                    // grid's border are kept.
                    if (IsCloud(cell + direction)) {
                        continue;
                    }
                    // Taken before the corners are added, so it is the index of this face's first
                    // one. Corners are not shared between faces, since the normal differs.
                    const auto n = static_cast<uint32_t>(vertices.size());
                    for (int m = 0; m < CORNERS; ++m) {
                        StandardVertex v;
                        v.position = glm::vec3(
                            VoxelData::voxelVerts[VoxelData::VoxelTris[face][m]] + cell - from);
                        v.normal = glm::vec3(direction);
                        v.uv = FACE_UVS[m];
                        vertices.push_back(v);
                    }
                    // Two triangles, 0-1-2 and 2-1-3, share the edge 1-2 and wind the same way.
                    for (uint32_t index : {n, n + 1, n + 2, n + 2, n + 1, n + 3}) {
                        indices.push_back(index);
                    }
                }
            }
        }
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    return mesh;
}

} // namespace palomir

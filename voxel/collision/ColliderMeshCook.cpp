/*
 * Builds a chunk's collision mesh in two passes. ExposedFaces writes one byte of face bits for
 * each cell, and Cook walks those bytes, fetches the hit boxes of each colliding block and lets
 * AddHitBox append a quad for each exposed side. A byte's position is its cell's index, so both
 * passes must be given the same input. Cook overwrites the mesh it is handed, while AddHitBox only
 * appends.
 */
#include "voxel/collision/ColliderMeshCook.h"

#include <array>
#include <cmath>

#include "voxel/cell/CellIndex.h"
#include "voxel/cell/CellWord.h"
#include "voxel/collision/ColliderMesh.h"
#include "voxel/data/VoxelData.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/VertData.h"

namespace palomir {
namespace {

constexpr int FACE_COUNT = 6;

// A face's four corners on the side of a box with centre c and half size e, facing n.
std::array<glm::vec3, 4> FaceVertices(glm::vec3 c, glm::ivec3 n, glm::vec3 e)
{
    // The middle of the side: only the axis along n moves. With c = (0.5, 0.5, 0.5), half size 0.5
    // and n = (0, 1, 0), p is (0.5, 1, 0.5).
    const glm::vec3 p(c.x + static_cast<float>(n.x) * e.x, c.y + static_cast<float>(n.y) * e.y,
                      c.z + static_cast<float>(n.z) * e.z);
    // In all three cases the corners run around the rim, so 0-2 is a diagonal and the quad splits
    // into two triangles along it. Opposite sides share one corner order, which leaves the winding
    // to AddHitBox.
    if (n.x != 0) {
        return {{{p.x, p.y - e.y, p.z - e.z},
                 {p.x, p.y + e.y, p.z - e.z},
                 {p.x, p.y + e.y, p.z + e.z},
                 {p.x, p.y - e.y, p.z + e.z}}};
    }
    if (n.y != 0) {
        return {{{p.x - e.x, p.y, p.z - e.z},
                 {p.x + e.x, p.y, p.z - e.z},
                 {p.x + e.x, p.y, p.z + e.z},
                 {p.x - e.x, p.y, p.z + e.z}}};
    }
    return {{{p.x - e.x, p.y - e.y, p.z},
             {p.x + e.x, p.y - e.y, p.z},
             {p.x + e.x, p.y + e.y, p.z},
             {p.x - e.x, p.y + e.y, p.z}}};
}

} // namespace

std::vector<uint8_t> ColliderMeshCook::ExposedFaces(const BlockPallete& palette,
                                                    const ChunkMeshInput& input)
{
    const int height = input.Height();
    // Zero means nothing exposed. Unused layers, air and ids above the block range keep it, and
    // Cook passes over them at its first test.
    std::vector<uint8_t> faces(static_cast<size_t>(256 * height), 0);
    const auto& open = palette.CullingBlockList();
    for (int y = 0; y < height; ++y) {
        if (!input.LayerUsed(y)) {
            continue;
        }
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                const int id = Cell::RawId(input.Word(x, y, z));
                if (id == 0 || id > Cell::MAX_BLOCK_ID) {
                    continue;
                }
                uint8_t mask = 0;
                for (int i = 0; i < FACE_COUNT; ++i) {
                    const glm::ivec3 n =
                        glm::ivec3(x, y, z) + VoxelData::faceChecks[static_cast<size_t>(i)];
                    // Keeps y inside the column before the word is read. No such test exists for x
                    // and z, which reach -1 and 16, so the input must also answer for the cells
                    // bordering the chunk.
                    if (n.y < 0 || n.y >= height) {
                        continue;
                    }
                    const int nid = Cell::RawId(input.Word(n.x, n.y, n.z));
                    // The range tests come first so that the lookup in open only sees valid block
                    // ids.
                    if (nid == 0 || nid > Cell::MAX_BLOCK_ID ||
                        open.test(static_cast<size_t>(nid))) {
                        // Bits follow the order of faceChecks: a cell open at +x (1) and top (4)
                        // gets 2 + 16 = 18.
                        mask = static_cast<uint8_t>(mask | (1 << i));
                    }
                }
                faces[static_cast<size_t>(CellIndex::ConvertTo1DIndex(x, y, z))] = mask;
            }
        }
    }
    return faces;
}

void ColliderMeshCook::Cook(const BlockPallete& palette, const ChunkMeshInput& input,
                            std::span<const uint8_t> faces, ColliderMesh& out)
{
    out.vertices.clear();
    out.triangles.clear();
    const auto& colliding = palette.HaveColliderHitboxBlocks();
    const auto boxes = palette.ColliderData();
    for (size_t i = 0; i < faces.size(); ++i) {
        const uint8_t mask = faces[i];
        if (mask == 0) {
            continue;
        }
        const glm::ivec3 cell = CellIndex::ConvertTo3DIndex(static_cast<int>(i));
        const CellWord w = input.Word(cell.x, cell.y, cell.z);
        const int id = Cell::RawId(w);
        // Repeats the range test because faces is supplied by the caller, and id indexes both
        // palette tables below.
        if (id == 0 || id > Cell::MAX_BLOCK_ID || !colliding.test(static_cast<size_t>(id))) {
            continue;
        }
        // Copies, since the turn below overwrites them and the palette's boxes serve every cell
        // with this id.
        HitboxInfo first = boxes[static_cast<size_t>(id)].Item1;
        HitboxInfo second = boxes[static_cast<size_t>(id)].Item2;
        const int facing = Cell::Facing(w);
        // The face bits name chunk directions, not the block's own sides, so the boxes have to be
        // turned before the bits are applied.
        if (facing != 0) {
            const glm::quat turn = VertData::EULER_DIRECTIONS[static_cast<size_t>(facing)];
            first = HitboxInfo::Rotate(first, turn, facing % 2 == 1);
            second = HitboxInfo::Rotate(second, turn, facing % 2 == 1);
        }
        AddHitBox(static_cast<int>(i), first, mask, out);
        if (second.IsHaveValue()) {
            AddHitBox(static_cast<int>(i), second, mask, out);
        }
    }
}

void ColliderMeshCook::AddHitBox(int index, const HitboxInfo& box, uint8_t faces, ColliderMesh& out)
{
    // Moves the box from cell-local to chunk-local space: index 565 = 5 + 16·3 + 256·2 is cell (3,
    // 2, 5), which is added to the centre.
    const glm::vec3 centre = box.center + glm::vec3(CellIndex::ConvertTo3DIndex(index));
    for (int j = 0; j < FACE_COUNT; ++j) {
        if ((faces & (1 << j)) == 0) {
            continue;
        }
        const glm::ivec3 n = VoxelData::faceChecks[static_cast<size_t>(j)];
        // Taken before the corners are pushed, so it is the index of this quad's first one. Quads
        // share no vertices.
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (const glm::vec3& corner : FaceVertices(centre, n, box.halfSize)) {
            out.vertices.push_back(corner);
        }
        // Both windings face outward.
        const bool positive = n.x - n.y + n.z > 0;
        // Corners 0, 1, 2 give a normal toward +x, +z or -y, hence the minus on n.y. The top side
        // yields -1 and takes the reversed order 0, 3, 2.
        const std::array<uint32_t, 6> quad = positive ? std::array<uint32_t, 6>{0, 1, 2, 2, 3, 0}
                                                      : std::array<uint32_t, 6>{0, 3, 2, 2, 1, 0};
        for (const uint32_t k : quad) {
            out.triangles.push_back(base + k);
        }
    }
}

} // namespace palomir

/*
 * Chooses the boxes for a character's collider pool and decides which block changes concern it.
 * Place looks up each candidate cell, redirects parts of larger blocks to their main cell, drops
 * repeats and walk-through blocks, then turns the hit boxes by the block's facing and shifts them
 * into world space.
 */
#include "voxel/collision/CharacterBoxes.h"

#include <algorithm>
#include <cmath>

#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/VertData.h"

namespace palomir {
namespace {

// Compared with a squared length, so a vector shorter than 1e-5 counts as zero.
constexpr float ANYWHERE = 1e-10f;

} // namespace

std::vector<CharacterBoxes::Box> CharacterBoxes::Place(std::span<const glm::ivec3> candidates,
                                                       int chunkHeight, const CellLookup& lookup,
                                                       const BlockPallete& palette, int budget)
{
    std::vector<Box> boxes;
    std::vector<glm::ivec3> taken;
    for (const glm::ivec3& candidate : candidates) {
        // Candidates may lie outside the column: NearbyBlocks adds its first ten cells without a
        // height test.
        if (candidate.y < 0 || candidate.y > chunkHeight - 1) {
            continue;
        }
        glm::ivec3 q = candidate;
        std::optional<CellWord> word = lookup(q);
        if (!word || Cell::BlockId(*word) == 0) {
            continue;
        }
        const BlockType* type = &palette.GetBlockSafe(Cell::BlockId(*word));
        // A cell that carries only a part of a larger block collides with the boxes of the
        // block's main cell, the behaviour's offset turned by the cell's facing.
        if (type->blockFunction) {
            const glm::ivec3 offset = type->blockFunction->OffsetHitbox();
            if (offset != glm::ivec3(0)) {
                const glm::vec3 turned =
                    VertData::EULER_DIRECTIONS[static_cast<size_t>(Cell::Facing(*word))] *
                    glm::vec3(offset);
                // Turning by a quaternion can leave 0.9999999 where 1 is meant, and a bare cast
                // would cut that to 0.
                q += glm::ivec3(static_cast<int>(std::nearbyint(turned.x)),
                                static_cast<int>(std::nearbyint(turned.y)),
                                static_cast<int>(std::nearbyint(turned.z)));
                word = lookup(q);
                if (!word) {
                    continue;
                }
                type = &palette.GetBlockSafe(Cell::BlockId(*word));
            }
        }
        // By now q is the main cell, so two candidates that are parts of one block yield its boxes
        // once.
        if (type->canBeWalkThrough || std::find(taken.begin(), taken.end(), q) != taken.end()) {
            continue;
        }
        taken.push_back(q);
        const int facing = Cell::Facing(*word);
        const glm::quat turn = VertData::EULER_DIRECTIONS[static_cast<size_t>(facing)];
        for (const HitboxInfo& h : type->HitboxInfos()) {
            // Tested per box, so the budget can end partway through a block; as candidates come in
            // order, the later ones lose out.
            if (static_cast<int>(boxes.size()) == budget) {
                return boxes;
            }
            glm::vec3 size = 2.0f * h.halfSize;
            // The box stays axis-aligned, so a quarter turn amounts to swapping its extents: (1,
            // 1, 0.25) becomes (0.25, 1, 1).
            if (facing % 2 == 1) {
                std::swap(size.x, size.z);
            }
            const glm::vec3 centre = VertData::CENTRE + turn * (h.center - VertData::CENTRE);
            boxes.push_back({centre + glm::vec3(q), size});
        }
    }
    return boxes;
}

bool CharacterBoxes::IsNear(glm::vec3 position, glm::vec3 changed)
{
    if (glm::dot(changed, changed) < ANYWHERE) {
        return true;
    }
    const glm::vec3 d = position - changed;
    // The limit of 10 is a radius of about 3.16: an offset of (3, 0, 0) gives 9 and counts, (3, 1,
    // 1) gives 11 and does not.
    return glm::dot(d, d) < REBUILD_SQUARED_DISTANCE;
}

} // namespace palomir

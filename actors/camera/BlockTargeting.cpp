#include "actors/camera/BlockTargeting.h"

#include "blueprints/ghost/BlueprintGhosts.h"

#include <cmath>

#include "foundation/math/CommonMath.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/HitboxInfo.h"
#include "voxel/palette/VertData.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

/// A hit on a part of a larger block (a door's upper half) counts as a hit on the part its
/// behaviour points to, when that cell has a behaviour of its own.
TargetingResult Redirected(const BlockTargeting::CellLookup& cells, const BlockPallete& palette,
                           const TargetingResult& hit)
{
    const BlockFunction* behaviour = hit.type->blockFunction.get();
    const glm::ivec3 offset = behaviour ? behaviour->OffsetHitbox() : glm::ivec3(0);
    if (offset == glm::ivec3(0)) {
        return hit;
    }
    const glm::ivec3 main = hit.pos + VertData::RotateOffset(offset, hit.facing);
    const auto [id, facing] = cells(main);
    const BlockType& type = palette.GetBlockSafe(id);
    if (id == 0 || !type.blockFunction) {
        return hit;
    }
    return TargetingResult{&type, main, hit.lastPos, facing & 3, hit.distance};
}

} // namespace

std::optional<TargetingResult> BlockTargeting::BlockRayCasting(const CellLookup& cells,
                                                               const BlockPallete& palette,
                                                               glm::vec3 origin,
                                                               glm::vec3 direction, float limit,
                                                               int matchId, bool& passFirst)
{
    passFirst = false;
    float t = CHECK_INCREMENT;
    if (limit <= t) {
        return std::nullopt;
    }
    const float top = static_cast<float>(VoxelData::ChunkHeight() - 1);
    const float length = std::sqrt(glm::dot(direction, direction));
    const BlockRay ray{origin, length > 1e-5f ? direction / length : glm::vec3(0.0f)};
    glm::ivec3 prev{0};
    for (;; t += CHECK_INCREMENT) {
        if (t >= limit) {
            return std::nullopt;
        }
        const glm::ivec3 cell = CommonMath::FloorToInt(origin + direction * t);
        if (cell == prev) {
            passFirst = true;
            continue;
        }
        const float height = origin.y + direction.y * t;
        if (height < 0.0f || height > top) {
            passFirst = true;
            prev = cell;
            continue;
        }
        // A ghost block is aimed at like a whole block, so a tap on it builds it. It answers no
        // block type: its cell does not hold that block, so no block behaviour may take the tap.
        if (BlueprintGhosts::FindBlueprintBlock(cell)) {
            return TargetingResult{nullptr, cell, prev, 0, t};
        }
        const auto [id, facing] = cells(cell);
        if (id != 0 && id < palette.Count()) {
            const BlockType& type = palette.GetBlockSafe(id);
            if (id == matchId || !type.IsLiquid()) {
                const int turn = facing & 3;
                for (const HitboxInfo& box : type.HitboxInfos()) {
                    if (box.AABB(glm::vec3(cell), ray, VertData::EULER_DIRECTIONS[turn],
                                 (turn & 1) != 0)) {
                        return Redirected(cells, palette,
                                          TargetingResult{&type, cell, prev, turn, t});
                    }
                }
            }
        }
        passFirst = true;
        prev = cell;
    }
}

BlockTargeting::CellLookup BlockTargeting::WorldCells()
{
    return [](glm::ivec3 cell) { return World::GetBlock(cell); };
}

} // namespace palomir

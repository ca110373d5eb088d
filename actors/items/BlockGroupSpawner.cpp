/*
 * Places a structure of several blocks in two passes: first every target cell is worked out and
 * tested, then one item is spent and the blocks are written. A refusal in the first pass therefore
 * leaves world and inventory as they were. `OnUse` only adds the camera's facing, or 0 without a
 * camera.
 */
#include "actors/items/BlockGroupSpawner.h"

#include "actors/camera/CameraSystem.h"
#include "actors/inventory/Inventory.h"
#include "actors/items/ItemRules.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/math/CommonMath.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/VertData.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <cmath>

namespace palomir {

namespace {

constexpr int FACING_MASK = 3;

// Height and chunk are tested first; a cell with no type, id 0 or a replaceable block then counts
// as free.
bool IsFreeFor(glm::ivec3 cell)
{
    if (cell.y < 0 || cell.y >= VoxelData::ChunkHeight() || !World::GetBlockChunk(cell)) {
        return false;
    }
    const BlockType* type = World::GetBlockType(cell);
    return !type || type->Id() == 0 || type->CanBeReplace();
}

} // namespace

// A turned offset can come out as 0.9999999, which a bare cast would cut to 0, so each axis is
// rounded first.
glm::ivec3 BlockGroupSpawner::TargetCell(glm::ivec3 origin, glm::ivec3 offset, uint8_t facing)
{
    const glm::quat turn = VertData::EULER_DIRECTIONS[facing & FACING_MASK];
    const glm::vec3 turned = turn * glm::vec3(offset);
    return origin + glm::ivec3(static_cast<int>(std::nearbyint(turned.x)),
                               static_cast<int>(std::nearbyint(turned.y)),
                               static_cast<int>(std::nearbyint(turned.z)));
}

void BlockGroupSpawner::OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const
{
    (void)services;
    const CameraSystem* camera = CameraSystem::Instance();
    Place(pos, lastPos, camera ? camera->GetDirection() : 0);
}

bool BlockGroupSpawner::Place(glm::vec3 pos, glm::ivec3 lastPos, uint8_t facing) const
{
    if (!ItemRules::MayBuild()) {
        return false;
    }
    if (!Inventory::IsHaveBlock(id)) {
        SignalHub::OnTryToUseEmptyBlock().Raise(id);
        return false;
    }
    const glm::ivec3 tapped = CommonMath::FloorToInt(pos);
    const BlockType* there = World::GetBlockType(tapped);
    // A replaceable tapped block gives way to the structure itself; otherwise it starts at
    // `lastPos`.
    const glm::ivec3 origin = there && there->CanBeReplace() ? tapped : lastPos;
    std::vector<glm::ivec3> targets;
    targets.reserve(blocks.size());
    for (const Entry& entry : blocks) {
        const glm::ivec3 target = TargetCell(origin, entry.offset, facing);
        if (!IsFreeFor(target)) {
            return false;
        }
        targets.push_back(target);
    }
    if (!Inventory::UseItem(id)) {
        return false;
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (Chunk* chunk = World::GetBlockChunk(targets[i])) {
            // The sum wraps within four directions: facing 3 plus turn 2 is 5, masked to 1.
            const auto turned =
                static_cast<uint8_t>((facing + (blocks[i].turn & FACING_MASK)) & FACING_MASK);
            chunk->EditBlock(glm::vec3(targets[i]), blocks[i].blockType, turned, true, true);
        }
    }
    return true;
}

} // namespace palomir

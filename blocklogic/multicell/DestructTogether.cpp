/*
 * Clears the listed neighbour cells when a block is destroyed. The overload without a chunk looks
 * the chunk up and passes on to the other, which does the work.
 */
#include "blocklogic/multicell/DestructTogether.h"

#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/function/BlockEdits.h"
#include "voxel/palette/VertData.h"
#include "voxel/world/World.h"

namespace palomir {

DestructTogether::DestructTogether(BehaviourSettings& settings)
    : offsets(settings.Offsets("offsets", 0)), isDirectional(settings.Bool("isDirectional", false))
{}

bool DestructTogether::OnDestruct(Chunk*, glm::ivec3 blockPos, int dir, IInteractor*)
{
    // A dir of -1 means that the caller gave no facing, so a directional block reads it from its
    // own cell before any edit.
    if (dir == -1 && isDirectional) {
        dir = BlockEdits::Facing(blockPos);
    }
    for (const glm::ivec3& offset : offsets) {
        // Facing 0 leaves the offset as it is, and so does -1 from a non-directional block.
        const glm::ivec3 turned =
            dir >= 1 && dir <= 3 ? VertData::RotateOffset(offset, dir) : offset;
        BlockEdits::EditKeepDirection(blockPos + turned, 0, false);
    }
    return true;
}

bool DestructTogether::OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor)
{
    return OnDestruct(World::GetBlockChunk(blockPos), blockPos, dir, interactor);
}

} // namespace palomir

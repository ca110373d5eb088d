/*
 * Switches a door between states by writing its listed cells, and clears those same cells when it
 * is destroyed. Both paths place the cells through Target, and the overloads without a chunk look
 * it up and forward to the ones that do the work.
 */
#include "blocklogic/multicell/DoorFunction.h"

#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/function/BlockEdits.h"
#include "voxel/palette/VertData.h"
#include "voxel/world/World.h"

namespace palomir {

DoorFunction::DoorFunction(BehaviourSettings& settings)
    : acceptSignals(settings.Signal("acceptSignals", SignalType::AllBasicSignals)),
      updateBlocks(settings.OffsetBlocks("updateBlocks")),
      isDirectional(settings.Bool("isDirectional", false)),
      minDotToInteract(settings.Float("minDotToInteract", 0.5f)),
      requireFacing(settings.Bool("requireFacing", false))
{}

glm::ivec3 DoorFunction::Target(glm::ivec3 pos, glm::ivec3 offset, int facing) const
{
    return pos + (isDirectional ? VertData::RotateOffset(offset, facing) : offset);
}

bool DoorFunction::Interact(Chunk*, glm::ivec3 blockPos, SignalType signal, IInteractor*)
{
    // A signal that shares no bit with the mask still returns true, so it counts as handled
    // although nothing changes.
    if ((signal & acceptSignals) == SignalType::None) {
        return true;
    }
    // Read before the loop, since the edits may replace the door's own cell; each new block is
    // then written with this facing.
    const int facing = BlockEdits::Facing(blockPos);
    // Only manual taps are tested against the camera; other accepted signals work the door from
    // any side.
    if (signal == SignalType::ManualInteract && requireFacing &&
        !BlockEdits::FacesCamera(blockPos, facing, minDotToInteract)) {
        return false;
    }
    for (const auto& [offset, block] : updateBlocks) {
        BlockEdits::Edit(Target(blockPos, offset, facing), block, facing, false, true);
    }
    return true;
}

bool DoorFunction::OnDestruct(Chunk*, glm::ivec3 blockPos, int dir, IInteractor*)
{
    if (dir == -1 && isDirectional) {
        dir = BlockEdits::Facing(blockPos);
    }
    for (const auto& [offset, block] : updateBlocks) {
        // The listed block ids are ignored here: each cell gets 0, whichever state the door was
        // in.
        BlockEdits::EditKeepDirection(Target(blockPos, offset, dir), 0, false);
    }
    return true;
}

bool DoorFunction::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor*)
{
    if ((signal & acceptSignals) == SignalType::None) {
        return true;
    }
    return Interact(World::GetBlockChunk(blockPos), blockPos, signal, nullptr);
}

bool DoorFunction::OnDestruct(glm::ivec3 blockPos, int dir, IInteractor*)
{
    return OnDestruct(World::GetBlockChunk(blockPos), blockPos, dir, nullptr);
}

} // namespace palomir

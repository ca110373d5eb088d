/*
 * Moves the local player onto the checkpoint that Checkpoint keeps for the current world. A manual
 * tap and a step both end in TeleportToCheckpoint, which decides by itself whether a jump is
 * possible; the callers return true once the local player is recognised, whether or not a jump
 * followed.
 */
#include "blocklogic/checkpoint/BackToCheckpoint.h"

#include "blocklogic/checkpoint/Checkpoint.h"
#include "blocklogic/data/BlockMeta.h"
#include "blocklogic/function/BlockEdits.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

/// The top centre of a cell, where a player stands on it.
constexpr glm::vec3 STAND_ON{0.5f, 1.5f, 0.5f};

} // namespace

void BackToCheckpoint::TeleportToCheckpoint()
{
    const auto& record = WorldState::WorldModelData();
    // With no world record loaded this refusal is skipped and the checks below decide.
    if (record && record->WorldSetting == WorldPermissionSetting::All) {
        StackedNoticeController::Push("This block does not work in this modify permission setting",
                                      TOAST_SECONDS);
        return;
    }
    const CheckpointProgress saved = Checkpoint::CheckpointData();
    World* world = World::Instance();
    if (saved.progress == 0 || !world) {
        return;
    }
    // A saved cell (3, 10, -4) puts the player at (3.5, 11.5, -3.5), centred above the block.
    world->TeleNoLoading(glm::vec3(saved.cell) + STAND_ON);
}

bool BackToCheckpoint::Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                                IInteractor* interactor)
{
    return Interact(blockPos, signal, interactor);
}

bool BackToCheckpoint::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    if (signal != SignalType::ManualInteract || !BlockEdits::IsLocalPlayer(interactor)) {
        return false;
    }
    TeleportToCheckpoint();
    return true;
}

bool BackToCheckpoint::OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule)
{
    if (!BlockMeta::IsLocalPlayer(movingModule)) {
        return false;
    }
    TeleportToCheckpoint();
    return true;
}

} // namespace palomir

/*
 * Stepping on the pad and both forms of Interact end in TeleportToSpawnPoint, which alone decides
 * between refusing and teleporting.
 */
#include "blocklogic/floor/BackToSpawnPoint.h"

#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/world/World.h"

namespace palomir {

void BackToSpawnPoint::TeleportToSpawnPoint()
{
    const auto& record = WorldState::WorldModelData();
    // With no world record the refusal is skipped and the teleport goes ahead.
    if (record && record->WorldSetting == WorldPermissionSetting::All) {
        StackedNoticeController::Push(REFUSED, NOTICE_SECONDS);
        return;
    }
    if (World* world = World::Instance()) {
        world->Teleport(WorldState::SpawnPoint());
    }
}

bool BackToSpawnPoint::Interact(Chunk*, glm::ivec3, SignalType, IInteractor*)
{
    TeleportToSpawnPoint();
    // The interaction counts as handled even when the teleport was refused.
    return true;
}

bool BackToSpawnPoint::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    return Interact(nullptr, blockPos, signal, interactor);
}

bool BackToSpawnPoint::OnStepOn(glm::ivec3, NeoMovingModule& movingModule)
{
    const Player* player = Player::Instance();
    // Comparing module addresses singles out the local player; for others the step is reported as
    // unhandled.
    if (!player || player->movingModule.Get() != &movingModule) {
        return false;
    }
    TeleportToSpawnPoint();
    return true;
}

} // namespace palomir

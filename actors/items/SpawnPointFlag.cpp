/*
 * Keeps a flag standing on the spawn cell and lets one shared event show or hide it, with both
 * subscriptions held from start to destruction.
 */
#include "actors/items/SpawnPointFlag.h"

#include "foundation/commons/Commons.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"

#include <cmath>

namespace palomir {

Event<bool>& SpawnPointFlag::SetFlagState()
{
    static Event<bool> event;
    return event;
}

void SpawnPointFlag::OnStart()
{
    spawnChanged =
        WorldRule::OnSpawnPointChanged().Subscribe(*this, [this] { MoveToSpawnPoint(); });
    flagState = SetFlagState().Subscribe(*this, [this](bool on) {
        // The children are switched rather than the owner, so this component's own object stays
        // active while the flag is hidden.
        for (int i = 0; i < Owner().ChildCount(); ++i) {
            Owner().Child(i).SetActive(on);
        }
    });
    Commons::WaitUntil(*this, [] { return WorldState::IsReady(); }, [this] { MoveToSpawnPoint(); });
}

void SpawnPointFlag::OnDestroy()
{
    WorldRule::OnSpawnPointChanged().Unsubscribe(spawnChanged);
    SetFlagState().Unsubscribe(flagState);
}

void SpawnPointFlag::MoveToSpawnPoint()
{
    glm::vec3 spawn(0.0f);
    if (const WorldRule* rule = WorldState::CurrentRule()) {
        spawn = glm::vec3(rule->SpawnPosition());
    }
    // Zero stands for "no spawn set", so a rule whose spawn is exactly the origin also falls back
    // to the record.
    if (spawn == glm::vec3(0.0f)) {
        const auto& record = WorldState::WorldModelData();
        if (!record) {
            return;
        }
        // Flooring moves a position inside a cell to its corner: 4.5 becomes 4, and -0.5 becomes
        // -1.
        spawn = glm::floor(record->SpawnPointPos());
    }
    GetTransform().SetPosition(spawn);
}

} // namespace palomir

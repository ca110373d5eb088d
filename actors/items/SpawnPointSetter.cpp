/*
 * Writes the tapped cell and the camera's direction into the current world's rule, for the owner
 * only, then shows a short busy text.
 */
#include "actors/items/SpawnPointSetter.h"

#include "actors/camera/CameraSystem.h"
#include "platform/Random.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "ui/loading/SoftLoading.h"
#include "voxel/palette/BlockUseServices.h"

namespace palomir {

namespace {

constexpr float BUSY_MIN_SECONDS = 1.0f;
constexpr float BUSY_MAX_SECONDS = 2.0f;

} // namespace

void SpawnPointSetter::OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const
{
    (void)pos;
    if (!WorldState::IsMine()) {
        services.ShowNotice(NOT_OWNER_NOTICE, NOTICE_SECONDS);
        return;
    }
    WorldRule* rule = WorldState::CurrentRule();
    if (!rule) {
        return;
    }
    const CameraSystem* camera = CameraSystem::Instance();
    // Without a camera the direction falls back to 0, and the point is still set.
    rule->SetSpawnPoint(lastPos, camera ? camera->GetAccurateDirection() : 0);
    // The rule has already changed here; the random one to two seconds only set how long the text
    // is asked to stay.
    SoftLoading::Push(BUSY_TEXT, Random::Global().Range(BUSY_MIN_SECONDS, BUSY_MAX_SECONDS));
}

} // namespace palomir

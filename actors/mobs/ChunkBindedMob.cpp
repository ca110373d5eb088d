/*
 * Removes an animal through the creature store, leaving a puff behind.
 */
#include "actors/mobs/ChunkBindedMob.h"

#include "actors/mobs/MobDefine.h"
#include "storage/creatures/CreatureDataCentral.h"

namespace palomir {

void ChunkBindedMob::Kill()
{
    const glm::vec3 at = GetTransform().Position();
    if (const SceneObject::Template& fx = MobDefine::Global().explodeFx) {
        // Created without a parent and before the despawn, so the puff does not depend on the
        // animal's object.
        SceneObject::Create("MobPoof", {}, [&](SceneObject& o) {
            o.GetTransform().SetPosition(at);
            fx(o);
        });
    }
    if (CreatureDataCentral* store = CreatureDataCentral::Instance()) {
        store->DespawnMob(regionCoord, instanceId);
    }
}

} // namespace palomir

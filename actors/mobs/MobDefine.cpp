/*
 * Keeps one shared table from mob id to template and builds animals from it; Add fills it before
 * Spawn can find a kind.
 */
#include "actors/mobs/MobDefine.h"

#include "actors/mobs/ChunkBindedMob.h"

namespace palomir {

MobDefine& MobDefine::Global()
{
    static MobDefine define;
    return define;
}

void MobDefine::Add(int mobId, Entry entry)
{
    // Adding an id again replaces its entry.
    mobPrefabMap[mobId] = std::move(entry);
}

const MobDefine::Entry* MobDefine::GetMobPrefab(int mobId) const
{
    const auto found = mobPrefabMap.find(mobId);
    return found == mobPrefabMap.end() ? nullptr : &found->second;
}

Ref<SceneObject> MobDefine::Spawn(int mobId, glm::vec3 position, Ref<SceneObject> parent) const
{
    const Entry* entry = GetMobPrefab(mobId);
    if (!entry || !entry->build) {
        return {};
    }
    return SceneObject::Create(entry->name, parent, [&](SceneObject& o) {
        o.GetTransform().SetPosition(position);
        entry->build(o);
        // The id is set after the build because the template is what puts this component on the
        // object.
        if (auto* mob = o.GetComponent<ChunkBindedMob>()) {
            mob->mobId = mobId;
        }
    });
}

} // namespace palomir

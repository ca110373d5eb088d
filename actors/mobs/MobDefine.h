// The catalogue of animals: mob id to template.
#pragma once

#include "platform/Scene.h"

#include <cstdint>
#include <map>
#include <string>

namespace palomir {

/// Every animal kind by its mob id. Ids are stored in the world's creature file: never reuse or
/// renumber one. A template builds the animal's object, with a `ChunkBindedMob` on it.
class MobDefine {
public:
    struct Entry {
        std::string name;
        SceneObject::Template build;
        /// The template's `HideSqrDistance`, read without building it.
        float hideSqrDistance = 0.0f;
    };

    static MobDefine& Global();

    void Add(int mobId, Entry entry);
    int MobCount() const { return static_cast<int>(mobPrefabMap.size()); }
    /// The entry of a mob id, or none.
    const Entry* GetMobPrefab(int mobId) const;
    /// Builds an animal of that id under `parent`, with its `mobId` set; none for an unknown id.
    Ref<SceneObject> Spawn(int mobId, glm::vec3 position, Ref<SceneObject> parent) const;
    const std::map<int, Entry>& Entries() const { return mobPrefabMap; }
    void Clear() { mobPrefabMap.clear(); }

    /// The puff an animal leaves when it is removed.
    SceneObject::Template explodeFx;

private:
    std::map<int, Entry> mobPrefabMap;
};

} // namespace palomir

// The base of every animal the world keeps.
#pragma once

#include "platform/Scene.h"

#include <cstdint>

namespace palomir {

/// An animal stored by the world's creature store, found again by its region key and its id
/// within that region. The store shows it within `HideSqrDistance` of the player, hides it up
/// to twice that and lets its copy go beyond.
class ChunkBindedMob : public Component {
public:
    static constexpr float WALKING_HIDE_SQR_DISTANCE = 1500.0f;

    int64_t regionCoord = 0;
    int mobId = 0;
    int instanceId = 0;

    virtual float HideSqrDistance() const { return WALKING_HIDE_SQR_DISTANCE; }
    /// Every physics step while shown.
    virtual void OnFixedUpdate() {}

    /// Puffs away and leaves the creature store; an animal the store does not know stays.
    void Kill();

protected:
    void OnPhysicsStep() override { OnFixedUpdate(); }
};

} // namespace palomir

// The bomb item.
#pragma once

#include "actors/items/FunctionalItem.h"
#include "platform/Scene.h"

namespace palomir {

/// Spends one and places a ticking bomb with its corner at the free cell in front of the tapped
/// face.
class TimerBombSpawner : public FunctionalItem {
public:
    static constexpr int STACK = 5;

    /// Builds the bomb object; it carries a `TimerBomb`.
    SceneObject::Template timerBomb;

    int MaxStack() const override { return STACK; }
    bool IsAutoRefill() const override { return false; }
    void OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const override;
};

} // namespace palomir

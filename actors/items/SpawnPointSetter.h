// The item that moves the world's spawn point.
#pragma once

#include "actors/items/FunctionalItem.h"

namespace palomir {

/// In the player's own world, makes the free cell in front of the tapped face the spawn point,
/// facing the way the camera looks. Never spent.
class SpawnPointSetter : public FunctionalItem {
public:
    static constexpr const char* NOT_OWNER_NOTICE = "Only owner can change spawn point!";
    static constexpr const char* BUSY_TEXT = "Changing spawn point...";
    static constexpr float NOTICE_SECONDS = 3.0f;

    int MaxStack() const override { return 1; }
    bool IsAutoRefill() const override { return true; }
    void OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const override;
};

} // namespace palomir

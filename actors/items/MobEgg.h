// The egg an animal hatches from.
#pragma once

#include "actors/items/FunctionalItem.h"

#include <cstdint>

namespace palomir {

/// Places one animal of kind `mob` in the free cell in front of the tapped face, where the
/// world lets the player build. Regions with smaller stacks get half the stack, rounded up.
class MobEgg : public FunctionalItem {
public:
    static constexpr const char* CO_BUILDER_NOTICE =
        "Animal changes will not be saved in co-builder mode";
    static constexpr float NOTICE_SECONDS = 3.0f;

    /// The animal's id in the mob catalogue.
    uint16_t mob = 0;
    int maxStack = 5;
    bool isAutoRefill = true;

    int MaxStack() const override;
    bool IsAutoRefill() const override { return isAutoRefill; }
    void OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const override;
};

} // namespace palomir

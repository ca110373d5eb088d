// The wand that removes an animal.
#pragma once

#include "actors/items/FunctionalItem.h"

namespace palomir {

/// Used on a tapped object: spends one whatever the object is, and removes it when it is one
/// of the world's stored animals. A tap on a block does nothing.
class MobKiller : public FunctionalItem {
public:
    static constexpr int STACK = 5;

    int MaxStack() const override { return STACK; }
    bool IsAutoRefill() const override { return false; }
    void OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const override;
    /// True when one was spent.
    bool OnUse(IInteractable& target) const override;
};

} // namespace palomir

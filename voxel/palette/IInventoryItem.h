// What an inventory or hotbar slot holds.
#pragma once

#include "foundation/hub/Currency.h"
#include "voxel/palette/BlockGroup.h"

#include <glm/glm.hpp>

#include <string>

namespace palomir {

class BlockUseServices;
class IInteractable;

/// Anything a slot can hold: block types, usable items and free objects placed like items.
/// Block types use their block id, free objects their serialize id, usable items a negative id.
class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;

    /// The key in the item table and in the shared counts.
    virtual int Id() const = 0;
    /// The count a refill restores; 0 means the item is not counted and shows no number.
    virtual int MaxStack() const = 0;
    /// Cell of the block icon atlas, or -1.
    virtual int Icon() const = 0;
    /// Refilled by the timed and the general refill; otherwise one by one, for its own price.
    virtual bool IsAutoRefill() const = 0;
    virtual int RefillPrice() const = 0;
    virtual Currency RefillCurrency() const = 0;
    /// The inventory tabs it is listed under.
    virtual BlockGroup Group() const = 0;
    virtual bool IsListingInInventory() const = 0;
    /// What the inventory calls it; empty when it has no name of its own.
    virtual std::string DisplayName() const { return {}; }
    /// Uses the item at the targeted cell `pos`; `lastPos` is the empty cell in front of the hit
    /// face, where a block would go.
    virtual void OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const = 0;
    /// Uses the item on a tapped object (an animal); true when it did something, which then
    /// takes the place of the object's own answer to the tap.
    virtual bool OnUse(IInteractable& target) const
    {
        (void)target;
        return false;
    }

protected:
    IInventoryItem() = default;
    IInventoryItem(const IInventoryItem&) = default;
    IInventoryItem& operator=(const IInventoryItem&) = default;
    IInventoryItem(IInventoryItem&&) = default;
    IInventoryItem& operator=(IInventoryItem&&) = default;
};

} // namespace palomir

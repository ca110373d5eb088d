// Hotbar items that do something other than place a block.
#pragma once

#include "voxel/palette/IInventoryItem.h"

#include <string>

namespace palomir {

/// A usable item: an egg, the animal remover, a bomb, the spawn flag, a block group. Its id is
/// negative, which keeps it apart from block ids in the item table and the shared counts.
class FunctionalItem : public IInventoryItem {
public:
    int Id() const override { return id; }
    int Icon() const override { return icon; }
    int RefillPrice() const override { return refilPrice; }
    Currency RefillCurrency() const override { return refillCurrency; }
    BlockGroup Group() const override { return blockGroup; }
    bool IsListingInInventory() const override { return true; }
    std::string DisplayName() const override { return displayName; }
    using IInventoryItem::OnUse;

    int icon = -1;
    int id = 0;
    BlockGroup blockGroup = BlockGroup::Animal1;
    int refilPrice = 0;
    Currency refillCurrency = Currency::Coin;
    /// What the inventory and help call it.
    std::string displayName;
};

} // namespace palomir

// The item table: every inventory item by id.
#pragma once

#include <memory>
#include <vector>

namespace palomir {

class BlockPallete;
class IInventoryItem;

/// Every item a slot can hold, in table order: the palette's block types by id (air left out),
/// then the other items in the order they were added. Built on the main thread when the
/// palette is known and read on it. Ids are unique: the first entry under an id keeps it.
class InventoryItems {
public:
    /// Rebuilds the block part of the table from a palette, keeping the other items.
    static void Bake(std::shared_ptr<const BlockPallete> palette);
    /// The palette baked last, or nullptr.
    static const BlockPallete* Palette();
    /// Adds an item that is not a block type: usable items, free objects. An item whose id is
    /// taken by another is logged as a duplicate and left out; adding the same item again does
    /// nothing.
    static void Add(std::shared_ptr<const IInventoryItem> item);
    /// The item with that id, or nullptr.
    static const IInventoryItem* Find(int id);
    /// The items in table order.
    static const std::vector<const IInventoryItem*>& All();
    /// Empties the table; for tests.
    static void Clear();
};

} // namespace palomir

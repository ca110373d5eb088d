// How many of each inventory item the player has, shared by all worlds.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace palomir {

/// The item counts: one signed count per item id, in the order entries were made. Ids are
/// those of the item table, whose items tell their stack size and whether they refill
/// automatically. Spending and refilling go through the inventory; gifts add here directly.
/// Main thread only.
class SharedInventory {
public:
    using Entry = std::pair<int32_t, int32_t>;

    /// 0 for an id outside the item table or without an entry.
    static int GetItemCount(int id);
    static bool IsHaveAny(int id) { return GetItemCount(id) > 0; }
    /// Takes one of an item of the table that has at least one; false and no change otherwise.
    static bool UseItem(int id);
    /// Adds `delta` to the count, making the entry when there is none; no bounds.
    static void UpdateSharedItemCount(int id, int delta);
    /// Raises the count to the item's stack size, never lowering it. Ids outside the table
    /// change nothing.
    static void RefillSharedInventory(int id);
    /// Every item of the table at its full stack, in table order.
    static void InitSharedItemCount();
    /// Refills every item that refills automatically.
    static void RefillAuto();

    /// The plain byte form: 8 bytes an entry, id then count, little-endian.
    static std::vector<uint8_t> Serialize();
    /// Takes a stored form; nothing means the defaults (every item full).
    static void Load(const std::vector<uint8_t>* bytes);
    /// A stored form is whole records with no negative count, and names at most 10 ids that
    /// the table lacks.
    static bool Validate(std::span<const uint8_t> bytes);

    /// Whether counts were loaded or initialised since the start.
    static bool IsLoaded();
    static const std::vector<Entry>& Entries();
    /// Whether counts changed since the last `ClearDirty`.
    static bool IsDirty();
    static void ClearDirty();
    static void ResetForTests();
};

} // namespace palomir

// The items that place a door or another block of several cells in one go.
#pragma once

#include <memory>
#include <vector>

namespace palomir {

class BlockGroupSpawner;
class BlockPallete;

/// Doors (with their upper halves) and the long bed, each a structure item with the icon of its
/// main block. Their ids are negative and saved in players' inventories: never renumber.
class StructureItems {
public:
    static constexpr int OAK_DOOR = -3501;
    static constexpr int GLASS_DOOR = -3502;
    static constexpr int LONG_BED = -3503;

    /// The items, for a palette that holds their blocks; the missing ones are left out.
    static std::vector<std::shared_ptr<BlockGroupSpawner>> Make(const BlockPallete& palette);
    /// Adds them to the item table.
    static void Install(const BlockPallete& palette);
};

} // namespace palomir

/*
 * Turns a fixed table of recipes into inventory items that each place several blocks at once. Make
 * resolves the block names against the palette and keeps only the recipes whose parts all exist;
 * Install adds the results to the inventory.
 */
#include "blocklogic/multicell/StructureItems.h"

#include "actors/items/BlockGroupSpawner.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/InventoryItems.h"

#include <string>

namespace palomir {

namespace {

constexpr int MAX_STACK = 5;

struct Recipe {
    int id;
    const char* name;
    BlockGroup group;
    /// Block names, and where each goes from the origin before the camera's turn.
    std::vector<std::pair<const char*, glm::ivec3>> parts;
};

// Built once, on the first call. Part names must match the palette's names exactly, and the first
// part also supplies the item's icon.
const std::vector<Recipe>& Recipes()
{
    static const std::vector<Recipe> recipes{
        {StructureItems::OAK_DOOR,
         "Oak Door",
         BlockGroup::Logic,
         {{"Oak Door", {0, 0, 0}}, {"Oak Door (upper)", {0, 1, 0}}}},
        {StructureItems::GLASS_DOOR,
         "Glass Door",
         BlockGroup::Logic,
         {{"Glass Door", {0, 0, 0}}, {"Glass Door (upper)", {0, 1, 0}}}},
        {StructureItems::LONG_BED,
         "Long Bed",
         BlockGroup::Furniture,
         {{"Long Bed (head)", {0, 0, 0}}, {"Long Bed (foot)", {0, 0, 1}}}},
    };
    return recipes;
}

} // namespace

std::vector<std::shared_ptr<BlockGroupSpawner>> StructureItems::Make(const BlockPallete& palette)
{
    std::vector<std::shared_ptr<BlockGroupSpawner>> items;
    for (const Recipe& recipe : Recipes()) {
        auto item = std::make_shared<BlockGroupSpawner>();
        item->id = recipe.id;
        item->displayName = recipe.name;
        item->blockGroup = recipe.group;
        item->maxStack = MAX_STACK;
        bool complete = true;
        for (const auto& [name, offset] : recipe.parts) {
            const BlockType* type = palette.Find(name);
            // One missing name marks the whole recipe incomplete. Without "Oak Door (upper)" the
            // oak door item is dropped even though its lower half was found, while the glass door
            // and the bed are still made.
            complete = complete && type;
            if (type) {
                item->blocks.push_back({offset, type->blockId, 0});
            }
        }
        if (!complete) {
            continue;
        }
        // This second lookup needs no null check, since a complete recipe means that its first
        // part was found above.
        item->icon = palette.Find(recipe.parts.front().first)->Icon();
        items.push_back(std::move(item));
    }
    return items;
}

void StructureItems::Install(const BlockPallete& palette)
{
    for (auto& item : Make(palette)) {
        InventoryItems::Add(std::move(item));
    }
}

} // namespace palomir

/*
 * Keeps one process-wide item table that joins the baked palette's block types with separately
 * added items. Bake and Add change the owning members, then Rebuild remakes the id map and the
 * ordered list, which hold plain pointers into what those members own.
 */
#include "voxel/palette/InventoryItems.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Log.h"
#include "voxel/palette/BlockPallete.h"

namespace palomir {

namespace {

struct Table {
    std::shared_ptr<const BlockPallete> palette;
    std::vector<std::shared_ptr<const IInventoryItem>> others;
    std::vector<const IInventoryItem*> ordered;
    std::unordered_map<int, const IInventoryItem*> byId;
};

Table& State()
{
    static Table table;
    return table;
}

// Starts from empty views, since their pointers may belong to a palette that Bake has just let go.
// An added item whose id a new palette claims drops out of both views yet stays in `others`, so a
// later palette without that id brings it back.
void Rebuild()
{
    Table& t = State();
    t.ordered.clear();
    t.byId.clear();
    // The first entry under an id keeps it: block types first, then the others as added.
    auto put = [&t](const IInventoryItem* item) {
        if (t.byId.emplace(item->Id(), item).second) {
            t.ordered.push_back(item);
        }
    };
    if (t.palette) {
        for (int id = 1; id < t.palette->Count(); ++id) {
            if (const BlockType* type = t.palette->GetUnsafeBlock(id)) {
                put(type);
            }
        }
    }
    for (const auto& item : t.others) {
        put(item.get());
    }
}

} // namespace

void InventoryItems::Bake(std::shared_ptr<const BlockPallete> palette)
{
    State().palette = std::move(palette);
    Rebuild();
}

const BlockPallete* InventoryItems::Palette()
{
    return State().palette.get();
}

void InventoryItems::Add(std::shared_ptr<const IInventoryItem> item)
{
    if (!item) {
        return;
    }
    Table& t = State();
    if (const auto found = t.byId.find(item->Id()); found != t.byId.end()) {
        if (found->second != item.get()) {
            Log::Error("Duplicate item id: {}", item->Id());
        }
        return;
    }
    t.others.push_back(std::move(item));
    Rebuild();
}

const IInventoryItem* InventoryItems::Find(int id)
{
    const auto& byId = State().byId;
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

// Hands out the live list: a later Bake, Add or Clear changes it under a loop still running over
// it.
const std::vector<const IInventoryItem*>& InventoryItems::All()
{
    return State().ordered;
}

void InventoryItems::Clear()
{
    State() = Table{};
}

} // namespace palomir

/*
 * Stores block types by id and answers lookups that fall back to air or an error type. `Put` fills
 * the entries, then `BakeBlockAttibute` copies what jobs need into flat tables indexed by id. The
 * hidden ids are one static set shared by all palettes, so they sit outside both steps.
 */
#include "voxel/palette/BlockPallete.h"

#include <charconv>

namespace palomir {

namespace {

// Built on first use and without a lock, so it must be set before other threads look up ids.
std::bitset<BlockPallete::MAX_IDS>& HideWhenNotFound()
{
    static std::bitset<BlockPallete::MAX_IDS> ids;
    return ids;
}

} // namespace

BlockPallete::BlockPallete() : lightLevels(MAX_IDS, 0), colliderData(MAX_IDS)
{}

BlockPallete::BlockPallete(BlockPallete&&) noexcept = default;
BlockPallete& BlockPallete::operator=(BlockPallete&&) noexcept = default;
BlockPallete::~BlockPallete() = default;

const BlockType& BlockPallete::GetBlockSafe(int id) const
{
    // A real entry wins even for a hidden id. Hidden id 300 without an entry reads as air, or as
    // the error block if entry 0 is empty too.
    if (const BlockType* type = GetUnsafeBlock(id))
        return *type;
    if (id >= 0 && id < MAX_IDS && HideWhenNotFound().test(id) && GetUnsafeBlock(0))
        return *GetUnsafeBlock(0);
    // A palette that was never loaded has no error block; it still never answers nothing.
    static const BlockType NOTHING;
    return errorBlock ? *errorBlock : NOTHING;
}

const BlockType* BlockPallete::GetUnsafeBlock(int id) const
{
    if (id < 0 || id >= Count())
        return nullptr;
    return blockTypes[id].get();
}

const BlockType* BlockPallete::Find(std::string_view blockName) const
{
    for (const auto& type : blockTypes) {
        if (type && type->blockName == blockName)
            return type.get();
    }
    return nullptr;
}

void BlockPallete::SetHideWhenNotFound(std::span<const int> ids)
{
    HideWhenNotFound().reset();
    for (int id : ids) {
        if (id >= 0 && id < MAX_IDS)
            HideWhenNotFound().set(id);
    }
}

// Duplicates and negative numbers are kept: "7, 12a,,-3" gives 7 and -3, and `SetHideWhenNotFound`
// then drops -3.
std::vector<int> BlockPallete::ParseIdList(std::string_view text)
{
    std::vector<int> ids;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        int id = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
        if (error == std::errc() && end == item.data() + item.size() && !item.empty())
            ids.push_back(id);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return ids;
}

void BlockPallete::BakeBlockAttibute()
{
    // Every table covers all 2048 ids a cell word can hold: ids past the palette are empty
    // entries (light 0, open, no box).
    std::fill(lightLevels.begin(), lightLevels.end(), 0);
    std::fill(colliderData.begin(), colliderData.end(), HitboxInfoPair{});
    // Starts with all ids open, so the loop can skip empty entries.
    cullingBlockList.set();
    haveColliderHitboxBlocks.reset();
    for (int id = 0; id < Count() && id < MAX_IDS; ++id) {
        const BlockType* type = blockTypes[id].get();
        if (!type)
            continue;
        lightLevels[id] = type->lightLevelx;
        cullingBlockList.set(id, type->canBeWalkThrough);
        const auto& boxes = type->HitboxInfos();
        if (type->canBeWalkThrough || boxes.empty())
            continue;
        haveColliderHitboxBlocks.set(id);
        colliderData[id].Item1 = boxes[0];
        // A single box leaves the second as the zero box; boxes from the third on are not baked.
        colliderData[id].Item2 = boxes.size() > 1 ? boxes[1] : HitboxInfo{};
    }
}

BlockType& BlockPallete::Put(BlockType type)
{
    const size_t id = type.blockId;
    if (blockTypes.size() <= id)
        blockTypes.resize(id + 1);
    // Entries live on the heap, so growing the vector or moving the palette keeps their addresses.
    // Replacing an entry destroys the old type and leaves pointers to it dangling.
    blockTypes[id] = std::make_unique<BlockType>(std::move(type));
    return *blockTypes[id];
}

} // namespace palomir

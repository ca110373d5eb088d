// Every block type by id, and the tables the world's worker jobs read.
#pragma once

#include "voxel/palette/BlockType.h"
#include "voxel/palette/HitboxInfo.h"

#include <bitset>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace palomir {

/// The block palette: entry i is the block type with id i; entries may be empty, and entry 0
/// is air. Read-only once loaded and baked, so worker jobs read it freely while a world is
/// open. Every lookup by id goes through `GetBlockSafe`, which never answers nothing.
class BlockPallete {
public:
    /// Ids fit in the 11 bits of a cell word; the baked tables cover all of them, so a stored
    /// id that this version does not know reads as an empty entry rather than past the end.
    static constexpr int MAX_IDS = 2048;
    /// The highest id of a block type; above it, ids are free objects stored in cells.
    static constexpr int MAX_BLOCK_ID = 1790;
    /// Ids above this need a world of serialize version 1 or later.
    static constexpr int MAX_CLASSIC_BLOCK_ID = 250;
    static constexpr int ABORMAL_OBJECT_ID = 255;

    BlockPallete();
    BlockPallete(BlockPallete&&) noexcept;
    BlockPallete& operator=(BlockPallete&&) noexcept;
    ~BlockPallete();

    /// Same as `GetBlockSafe`.
    const BlockType& operator[](int id) const { return GetBlockSafe(id); }
    /// The type of id; for an id without an entry, air when the id is hidden, else
    /// `errorBlock`.
    const BlockType& GetBlockSafe(int id) const;
    /// The entry, or nullptr when there is none.
    const BlockType* GetUnsafeBlock(int id) const;
    /// The entry with no test at all; 0 <= id < `Count()` is the caller's promise.
    const BlockType* GetUncheckedBlock(int id) const { return blockTypes[id].get(); }
    /// Entries, empty ones included: the highest id + 1.
    int Count() const { return static_cast<int>(blockTypes.size()); }
    /// The type with that name, or nullptr.
    const BlockType* Find(std::string_view blockName) const;

    /// Ids that read as air where a palette has no entry for them; the world sets them from
    /// the remote setting when it starts, before any job reads the palette. Shared by every
    /// palette.
    static void SetHideWhenNotFound(std::span<const int> ids);
    /// The remote setting's comma-separated ids; anything that is not an id is skipped.
    static std::vector<int> ParseIdList(std::string_view text);

    /// Bakes the light, culling and collider tables. Call once, after loading.
    void BakeBlockAttibute();
    /// Light value per id (`lightLevelx`, 0 for empty entries); `MAX_IDS` entries.
    std::span<const int> LightLevels() const { return lightLevels; }
    /// Set for ids that are empty or walk-through: collision treats them as open.
    const std::bitset<MAX_IDS>& CullingBlockList() const { return cullingBlockList; }
    /// Set for ids that collide and have at least one box.
    const std::bitset<MAX_IDS>& HaveColliderHitboxBlocks() const
    {
        return haveColliderHitboxBlocks;
    }
    /// The first two boxes of every colliding id; the zero pair for the rest.
    std::span<const HitboxInfoPair> ColliderData() const { return colliderData; }

    /// The entry to change, or nullptr; for binding behaviours before the palette is shared.
    BlockType* GetMutableBlock(int id)
    {
        return id >= 0 && id < Count() ? blockTypes[static_cast<size_t>(id)].get() : nullptr;
    }
    /// Adds or replaces the entry at `type.blockId`, growing the palette. For loading.
    BlockType& Put(BlockType type);

    // Types used by role. Set by loading; never null in a loaded palette.
    const BlockType* bedrock = nullptr;
    const BlockType* dirt = nullptr;
    const BlockType* grass = nullptr;
    const BlockType* stone = nullptr;
    const BlockType* sand = nullptr;
    const BlockType* grassBlade = nullptr;
    const BlockType* flora = nullptr;
    const BlockType* water = nullptr;
    const BlockType* snowBlock = nullptr;
    const BlockType* snowPlate = nullptr;
    const BlockType* stackedSnow = nullptr;
    const BlockType* meltingSnow = nullptr;
    const BlockType* iceBlock = nullptr;
    /// Stands in for ids this version does not know.
    const BlockType* errorBlock = nullptr;

    /// Tiles per side of each block atlas.
    int transparentAtlasSizeInBlocks = 4;
    int opaqueAtlasSizeInBlocks = 4;

    // No materials here: the palette is shared read-only with worker jobs and with bake tools
    // that never draw. Meshes drawn outside chunks (blueprint previews, ghosts, captures) take
    // the open world's chunk materials (`World::ChunkMaterial`).

private:
    std::vector<std::unique_ptr<BlockType>> blockTypes;
    std::vector<int> lightLevels;
    std::bitset<MAX_IDS> cullingBlockList;
    std::bitset<MAX_IDS> haveColliderHitboxBlocks;
    std::vector<HitboxInfoPair> colliderData;
};

} // namespace palomir

// What a block id means: how it is drawn, collides, lights, behaves and is sold.
#pragma once

#include "foundation/hub/Currency.h"
#include "voxel/palette/BlockGroup.h"
#include "voxel/palette/HitboxInfo.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/MaterialType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class BlockFunction;
class BlockUseServices;
class BlockInitFunction;
class BlockVisual;
struct FacingMap;
struct VoxelMeshData;

/// One block type of the palette. Read-only once the palette is loaded, so worker jobs may
/// read it while a world is open. Field defaults are those of a type that content leaves out.
class BlockType : public IInventoryItem {
public:
    /// The id: its index in the palette. 1 to 1790 for real blocks, 0 for air.
    uint16_t blockId = 0;
    /// Display name, also the name content and the debug screen use.
    std::string blockName;
    /// Counts in the world's pointer test, unless it is liquid or lava.
    bool isSolid = false;
    /// Face tiles come from the transparent atlas rather than the opaque one.
    bool isTransparent = false;
    MaterialType materialType = MaterialType::None;
    /// The mesh does not fill the cell: it never hides or darkens a neighbour.
    bool isNonCube = false;
    /// Keeps the facing it was placed with.
    bool isDirectional = false;
    /// No collision at all.
    bool canBeWalkThrough = false;
    /// A ladder: characters climb it.
    bool canBeClimbed = false;
    /// Draws connectors toward its four side neighbours.
    bool isFence = false;
    /// A fence that connects only to its own kind.
    bool isRequireMatch = false;
    /// Above 0 the block shines at that level; 0 lets light pass; below 0 light crossing it pays
    /// 1 + its magnitude a step.
    int lightLevelx = -999;
    int maxStack = 200;
    bool isAutoRefil = true;
    bool isListingInShop = true;
    int refilPrice = 0;
    /// Only a developer can have it; it belongs to no inventory group.
    bool isDevOnly = false;
    Currency refillCurrency = Currency::Coin;
    /// Cell of the icon atlas, or -1.
    int icon = -1;
    /// When set (not -1), shown instead of `icon`.
    int replacementIcon = -1;
    std::shared_ptr<const VoxelMeshData> meshData;
    /// Replaces the mesh's hit boxes when it has at least one entry.
    std::optional<std::vector<HitboxInfo>> overrideHitboxInfo;
    /// Behaviours, bound by block logic after the palette loads. Content names them in
    /// `functionName`, `initFunctionName` and `visualName`.
    std::shared_ptr<BlockFunction> blockFunction;
    std::shared_ptr<BlockInitFunction> blockInitFunction;
    std::shared_ptr<BlockVisual> blockVisual;
    std::string functionName;
    std::string initFunctionName;
    std::string visualName;
    /// The behaviours' authored settings as compact JSON text (an object keyed "function",
    /// "initFunction" and "visual"), or empty.
    std::string behaviourSettings;
    BlockGroup blockGroup = BlockGroup::None;
    std::shared_ptr<const FacingMap> facingMap;
    /// Atlas tile of each face: +z, +x, -z, -x, top, bottom.
    std::array<int, 6> faceTextures{};
    /// Tiles while snow lies on the block; used only when it has at least six entries.
    std::vector<int> belowSnowTextures;
    /// Sound names; empty means the game's default sound.
    std::string breakSound;
    std::string placeSound;
    /// Kept from content; nothing reads it.
    float blockHeight = 1.0f;
    /// The box the highlight fits around this block when targeted, when set.
    std::optional<HitboxInfo> highlightHitbox;

    /// Sounds used for blocks that name none of their own.
    static constexpr const char* DEFAULT_BREAK_SOUND = "break_default";
    static constexpr const char* DEFAULT_PLACE_SOUND = "place_default";

    int Id() const override { return blockId; }
    std::string DisplayName() const override { return blockName; }
    /// The override boxes when there is at least one, else the mesh's. May be empty.
    const std::vector<HitboxInfo>& HitboxInfos() const;
    /// A placement may overwrite it: walk-through and without behaviour.
    bool CanBeReplace() const;
    /// The refill size; halved (rounding up) while half stacks are on.
    int MaxStack() const override;
    bool IsListingInInventory() const override { return isListingInShop; }
    bool IsAutoRefill() const override { return isAutoRefil; }
    int RefillPrice() const override { return refilPrice; }
    Currency RefillCurrency() const override { return refillCurrency; }
    int Icon() const override { return replacementIcon >= 0 ? replacementIcon : icon; }
    /// None for developer-only blocks.
    BlockGroup Group() const override { return isDevOnly ? BlockGroup::None : blockGroup; }
    const VoxelMeshData* MeshData() const { return meshData.get(); }
    const std::string& BreakSound() const;
    const std::string& PlaceSound() const;
    int GetTextureID(int faceIndex) const { return faceTextures[faceIndex]; }

    bool IsOpaque() const { return palomir::IsOpaque(materialType); }
    bool IsLiquid() const { return palomir::IsLiquid(materialType); }

    /// Halves every stack size, from the remote setting for regions with smaller stacks.
    static void SetHalfStacks(bool halfStacks);

    /// The hotbar use: places the block at `pos` (the targeted cell; `lastPos` is the empty
    /// cell in front of it). Worlds of serialize version 0 refuse ids above 250 with a notice;
    /// without the item it raises the empty-item event. Every (N + 1)-th placement of the run,
    /// N being the remote "block_place_bonus_count", earns the experience bonus.
    void OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const override;
    using IInventoryItem::OnUse;
    /// Successful placements since the last bonus; for the whole process.
    static int BlockPlaceCounter();
    static void ResetBlockPlaceCounter();
};

} // namespace palomir

/*
 * Works out a block type's effective hit boxes, stack size and sounds, using shared defaults where
 * its own are empty, and carries out its hotbar use. OnUse checks the world version, then the
 * stock, then tries the placement, and a failure at any step returns before anything is counted.
 * Successful placements of every block type share one counter, which pays experience and restarts
 * once it passes the remote limit.
 */
#include "voxel/palette/BlockType.h"

#include "foundation/hub/SignalHub.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockUseServices.h"
#include "voxel/palette/VoxelMeshData.h"

#include <atomic>

namespace palomir {

namespace {

std::atomic<bool> halfStacks{false};
int blockPlaceCounter = 0;

constexpr const char* VERSION_NOT_SUPPORTED = "Current world's version doesn't support this block";
constexpr float NOTICE_SECONDS = 3.0f;
constexpr int64_t DEFAULT_BONUS_COUNT = 200;
constexpr int64_t DEFAULT_BONUS = 40;
const glm::vec3 BUBBLE_FROM{0.5f, 2.0f, 0.5f};
const glm::vec3 BUBBLE_TO{0.5f, 3.0f, 0.5f};
// HitboxInfos answers by reference, so a type without a mesh needs an empty list that outlives the
// call.
const std::vector<HitboxInfo> NO_BOXES;
const std::string DEFAULT_BREAK{BlockType::DEFAULT_BREAK_SOUND};
const std::string DEFAULT_PLACE{BlockType::DEFAULT_PLACE_SOUND};

} // namespace

const std::vector<HitboxInfo>& BlockType::HitboxInfos() const
{
    if (overrideHitboxInfo && !overrideHitboxInfo->empty())
        return *overrideHitboxInfo;
    return meshData ? meshData->hitboxInfo : NO_BOXES;
}

bool BlockType::CanBeReplace() const
{
    // Content names behaviours before block logic binds them, so a name counts as one.
    return canBeWalkThrough && !blockFunction && functionName.empty();
}

int BlockType::MaxStack() const
{
    // Adding 1 before dividing rounds up: 200 gives 100, 5 gives 3, and 1 stays 1 rather than
    // becoming 0.
    return halfStacks ? (maxStack + 1) / 2 : maxStack;
}

const std::string& BlockType::BreakSound() const
{
    // The sound hub makes the clip from the name.
    return breakSound.empty() ? DEFAULT_BREAK : breakSound;
}

const std::string& BlockType::PlaceSound() const
{
    return placeSound.empty() ? DEFAULT_PLACE : placeSound;
}

void BlockType::OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const
{
    if (blockId > BlockPallete::MAX_CLASSIC_BLOCK_ID && services.WorldSerializeVersion() == 0) {
        services.ShowNotice(
            services.RemoteText("version_not_support_message", VERSION_NOT_SUPPORTED),
            NOTICE_SECONDS);
        return;
    }
    if (!services.HasBlock(blockId)) {
        SignalHub::OnTryToUseEmptyBlock().Raise(blockId);
        return;
    }
    if (!services.PlaceBlockAt(pos, lastPos, blockId))
        return;
    services.ResetHighlight();
    ++blockPlaceCounter;
    // The counter already includes this placement: with the fallback of 200, counts 1 to 200
    // return here and the 201st earns the bonus.
    if (blockPlaceCounter <= services.RemoteLong("block_place_bonus_count", DEFAULT_BONUS_COUNT))
        return;
    blockPlaceCounter = 0;
    const int bonus = static_cast<int>(services.RemoteLong("block_place_bonus", DEFAULT_BONUS));
    services.ShowRewardBubble(pos + BUBBLE_FROM, pos + BUBBLE_TO, " +" + std::to_string(bonus));
    services.AddExperience(bonus);
}

int BlockType::BlockPlaceCounter()
{
    return blockPlaceCounter;
}

void BlockType::ResetBlockPlaceCounter()
{
    blockPlaceCounter = 0;
}

void BlockType::SetHalfStacks(bool on)
{
    halfStacks = on;
}

} // namespace palomir

#include "voxel/palette/BlockType.h"

#include "voxel/palette/VoxelMeshData.h"

#include <atomic>

namespace palomir {

namespace {

std::atomic<bool> halfStacks{false};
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
    return halfStacks ? (maxStack + 1) / 2 : maxStack;
}

const std::string& BlockType::BreakSound() const
{
    // TODO: the sound hub's default clip once sounds exist; until then its name.
    return breakSound.empty() ? DEFAULT_BREAK : breakSound;
}

const std::string& BlockType::PlaceSound() const
{
    return placeSound.empty() ? DEFAULT_PLACE : placeSound;
}

void BlockType::SetHalfStacks(bool on)
{
    halfStacks = on;
}

} // namespace palomir

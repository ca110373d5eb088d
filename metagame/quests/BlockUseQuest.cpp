/*
 * Listens to the block use event and calls OnAction for blocks that Counts accepts. The day's
 * block and the reward are drawn again from the local date on each call, so no choice is stored.
 * StartObserve and StopObserve manage the single subscription.
 */
#include "metagame/quests/BlockUseQuest.h"

#include "foundation/hub/WorldEventSystem.h"
#include "foundation/math/LocalDate.h"
#include "metagame/quests/SimpleTrackingQuest.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"

namespace palomir {
namespace {

constexpr int DAY_FACTOR = 15;
constexpr int MONTH_FACTOR = 5;

} // namespace

int BlockUseQuest::RewardsValue() const
{
    return DateDraw(LocalDate::Now().day, static_cast<int>(rewardsMin),
                    static_cast<int>(rewardsMax));
}

std::string BlockUseQuest::QuestName() const
{
    return FormatGoal(questName, goal);
}

int BlockUseQuest::DayBlock() const
{
    if (allowAllBlocks || !palette) {
        return 0;
    }
    const LocalDate today = LocalDate::Now();
    const int count = palette->Count();
    // On 7 March the seed is 15 * 7 + 5 * 3 = 120; the draw starts at 1 because 0 means no block.
    return DateDraw(DAY_FACTOR * today.day + MONTH_FACTOR * today.month, 1, count);
}

int BlockUseQuest::IconBlock() const
{
    return DayBlock();
}

bool BlockUseQuest::Counts(int blockId) const
{
    if (allowAllBlocks) {
        return true;
    }
    if (!palette) {
        return false;
    }
    const int day = DayBlock();
    return day != 0 && blockId == palette->GetBlockSafe(day).Id();
}

void BlockUseQuest::StartObserve(Object& owner, Listener questListener)
{
    // Drops an earlier subscription first, or one block would count twice.
    StopObserve();
    listener = std::move(questListener);
    subscription = WorldEventSystem::BlockUse().Subscribe(owner, [this](int blockId) {
        if (Counts(blockId)) {
            OnAction();
        }
    });
}

void BlockUseQuest::StopObserve()
{
    if (subscription) {
        WorldEventSystem::BlockUse().Unsubscribe(subscription);
        // Cleared so that a second stop does nothing.
        subscription = {};
    }
}

} // namespace palomir

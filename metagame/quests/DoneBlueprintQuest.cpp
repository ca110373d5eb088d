/*
 * Picks one blueprint a day from a seed of the local day and month, and calls OnAction when a
 * blueprint with its unique id is completed. Name, check and reward use the same seed, so they
 * agree without stored state. StopObserve ends the subscription that StartObserve makes.
 */
#include "metagame/quests/DoneBlueprintQuest.h"

#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/math/LocalDate.h"
#include "metagame/quests/QuestBlueprints.h"

namespace palomir {
namespace {

constexpr int DAY_FACTOR = 15;
constexpr int MONTH_FACTOR = 10;

int DaySeed()
{
    const LocalDate today = LocalDate::Now();
    // 7 March gives 15 * 7 + 10 * 3 = 135.
    return DAY_FACTOR * today.day + MONTH_FACTOR * today.month;
}

} // namespace

std::optional<QuestBlueprint> DoneBlueprintQuest::DayBlueprint()
{
    const std::vector<QuestBlueprint> entries = QuestBlueprints::Entries();
    if (entries.empty()) {
        return std::nullopt;
    }
    const int index = DateDraw(DaySeed(), 0, static_cast<int>(entries.size()));
    // Used as an index unchecked, so the draw must stay below the size.
    return entries[static_cast<size_t>(index)];
}

int DoneBlueprintQuest::RewardsValue() const
{
    return DateDraw(DaySeed(), rewardMin, rewardMax);
}

std::string DoneBlueprintQuest::QuestName() const
{
    const std::optional<QuestBlueprint> day = DayBlueprint();
    return "Build a <color=#01998C>" + (day ? day->displayName : std::string()) + "</color>";
}

void DoneBlueprintQuest::StartObserve(Object& owner, Listener questListener)
{
    StopObserve();
    listener = std::move(questListener);
    subscription = SignalHub::OnBlueprintComplete().Subscribe(owner, [this](const BluePrint& b) {
        // Looked up at each event, so after midnight the new day's blueprint counts.
        const std::optional<QuestBlueprint> day = DayBlueprint();
        if (day && b.UniqueId() == day->uniqueId) {
            OnAction();
        }
    });
}

void DoneBlueprintQuest::StopObserve()
{
    if (subscription) {
        SignalHub::OnBlueprintComplete().Unsubscribe(subscription);
        subscription = {};
    }
}

} // namespace palomir

/*
 * Derives an achievement's state from the lifetime counters and one integer in the preferences.
 * That integer is both the number of claimed milestones and the index of the next one, so the
 * queries keep nothing of their own. Claim is the one method that writes: it moves the index on,
 * pays and raises the change event.
 */
#include "metagame/achievements/AchivementBase.h"

#include "metagame/achievements/AchivementObserver.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"

#include <algorithm>

namespace palomir {
namespace {

constexpr int MINUTES_PER_HOUR = 60;

} // namespace

int AchivementBase::CurrentProgress() const
{
    const AchivementObserver::Counters counters = AchivementObserver::Read();
    switch (kind) {
    case Kind::LoginTime:
        return counters.loginDay;
    case Kind::UseBlock:
        return counters.blockPlaced;
    case Kind::FinishBuilding:
        return counters.buildingBuilt;
    case Kind::PlayTime:
        // Whole hours: 119 stored minutes count as 1.
        return counters.playTime / MINUTES_PER_HOUR;
    case Kind::LevelReach:
        return CurrencyData::GetLevelInfo().level;
    case Kind::BreedAnimalTime:
        return counters.animalBreed;
    }
    return 0;
}

int AchivementBase::CurrentMilestone() const
{
    return Prefs::GetInt(achivementName, 0);
}

bool AchivementBase::IsComplete() const
{
    return CurrentMilestone() >= static_cast<int>(milestones.size());
}

int AchivementBase::ShownMilestone() const
{
    if (milestones.empty()) {
        return 0;
    }
    return std::min(CurrentMilestone(), static_cast<int>(milestones.size()) - 1);
}

bool AchivementBase::CanClaim() const
{
    if (IsComplete()) {
        return false;
    }
    // The completeness test above keeps the index inside the list. With thresholds 5 and 10 and
    // one claimed, progress must reach 10.
    return CurrentProgress() >= milestones[static_cast<size_t>(CurrentMilestone())];
}

bool AchivementBase::Claim()
{
    if (!CanClaim()) {
        return false;
    }
    const int claimed = CurrentMilestone();
    // Stored before the event is raised, so a listener that asks again already sees the next
    // milestone.
    Prefs::SetInt(achivementName, claimed + 1);
    const auto& [currency, amount] = milestoneRewards[static_cast<size_t>(claimed)];
    CurrencyData::UpdateCurrency(currency, amount, true);
    AchivementObserver::OnChanged().Raise();
    return true;
}

} // namespace palomir

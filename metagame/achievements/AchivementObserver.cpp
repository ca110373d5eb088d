/*
 * Feeds the lifetime counters in the preferences and tells when one has moved. On waking, the
 * observer subscribes to the minute, block and blueprint events and settles today's login; each of
 * these goes through Add, which saves first and then raises OnChanged. Read and the event are
 * static and need no instance.
 */
#include "metagame/achievements/AchivementObserver.h"

#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/math/LocalDate.h"
#include "metagame/achievements/AchivementBase.h"
#include "metagame/quests/QuestObserver.h"
#include "platform/Prefs.h"

#include <algorithm>

namespace palomir {

AchivementObserver::Counters AchivementObserver::Read()
{
    Counters counters;
    counters.loginDay = Prefs::GetInt(LOGIN_DAY_KEY, 0);
    counters.playTime = Prefs::GetInt(PLAY_TIME_KEY, 0);
    counters.blockPlaced = Prefs::GetInt(BLOCK_PLACED_KEY, 0);
    counters.buildingBuilt = Prefs::GetInt(BUILDING_BUILT_KEY, 0);
    counters.animalBreed = Prefs::GetInt(ANIMAL_BREED_KEY, 0);
    return counters;
}

Event<>& AchivementObserver::OnChanged()
{
    // A function-local static, so it exists from the first call, whoever subscribes or raises
    // first.
    static Event<> changed;
    return changed;
}

void AchivementObserver::Add(const char* key, int delta)
{
    Prefs::SetInt(key, Prefs::GetInt(key, 0) + delta);
    OnChanged().Raise();
}

void AchivementObserver::OnAwake()
{
    WorldEventSystem::Named(QuestObserver::MINUTE_EVENT).Subscribe(*this, [] {
        Add(PLAY_TIME_KEY, 1);
    });
    WorldEventSystem::BlockUse().Subscribe(*this, [](int) { Add(BLOCK_PLACED_KEY, 1); });
    SignalHub::OnBlueprintComplete().Subscribe(
        *this, [](const BluePrint&) { Add(BUILDING_BUILT_KEY, 1); });
    // A login counts once per day of the year; the same day a year later counts nothing.
    const int today = LocalDate::Now().dayOfYear;
    if (Prefs::GetInt(LAST_LOGIN_DAY_KEY, 0) != today) {
        // Written before Add raises the event, so listeners find the day and the count in step.
        Prefs::SetInt(LAST_LOGIN_DAY_KEY, today);
        Add(LOGIN_DAY_KEY, 1);
    }
}

bool AchivementObserver::IsAnyClaimable() const
{
    if (!achivementList) {
        return false;
    }
    // Empty entries in the list are skipped.
    return std::any_of(achivementList->begin(), achivementList->end(),
                       [](const auto& a) { return a && a->CanClaim(); });
}

} // namespace palomir

/*
 * Asks the observer for its state afresh each time, so the button stores none; without an observer
 * it does not notify.
 */
#include "metagame/achievements/AchievementNotifyButton.h"

#include "metagame/achievements/AchivementObserver.h"

namespace palomir {

bool AchievementNotifyButton::IsNotifying() const
{
    const AchivementObserver* observer = AchivementObserver::Instance().Get();
    return observer && observer->IsAnyClaimable();
}

void AchievementNotifyButton::OnCreate()
{
    AchivementObserver::OnChanged().Subscribe(*this, [this] { OnChildNotifyStateChanged(); });
    // Sets the state for milestones that were claimable before the subscription.
    OnChildNotifyStateChanged();
}

} // namespace palomir

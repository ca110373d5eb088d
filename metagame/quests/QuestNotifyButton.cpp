/*
 * Shows the red dot by following the quest observer's shared flag from creation to destruction.
 */
#include "metagame/quests/QuestNotifyButton.h"

#include "metagame/quests/QuestObserver.h"

namespace palomir {

bool QuestNotifyButton::IsNotifying() const
{
    return QuestObserver::IsAnyQuestCompleted();
}

void QuestNotifyButton::OnCreate()
{
    subscription = QuestObserver::OnAnyQuestCompleteStateChanged().Subscribe(
        *this, [this](bool) { OnChildNotifyStateChanged(); });
    // The event reports only later changes, so a quest that was already waiting needs this first
    // refresh.
    OnChildNotifyStateChanged();
}

void QuestNotifyButton::OnDestroy()
{
    QuestObserver::OnAnyQuestCompleteStateChanged().Unsubscribe(subscription);
    NotifyButton::OnDestroy();
}

} // namespace palomir

/*
 * Derives the dot from the claim state and a stored visit flag, and recomputes it on creation and
 * whenever the claim-state event is raised, which `MarkAsVisited` does itself.
 */
#include "metagame/invites/InviteNotifyDot.h"

#include "metagame/invites/FriendInviteController.h"
#include "platform/Prefs.h"

namespace palomir {

bool InviteNotifyDot::IsNotifying() const
{
    return FriendInviteController::IsThereAnyThingToClaim() || Prefs::GetInt(VISITED_KEY, 0) != 1;
}

void InviteNotifyDot::MarkAsVisited()
{
    Prefs::SetInt(VISITED_KEY, 1);
    FriendInviteController::OnClaimStateChanged().Raise();
}

void InviteNotifyDot::OnCreate()
{
    FriendInviteController::OnClaimStateChanged().Subscribe(
        *this, [this] { OnChildNotifyStateChanged(); });
    OnChildNotifyStateChanged();
}

} // namespace palomir

#include "metagame/mail/MailNotifyDot.h"

#include "metagame/mail/MailController.h"

namespace palomir {

bool MailNotifyDot::IsNotifying() const
{
    return MailController::IsThereAnyMailNotRead();
}

void MailNotifyDot::OnCreate()
{
    // The mailbox starts fetching once its opener shows: the player is known by then.
    MailController::Init();
    MailController::OnMailReadStateChanged().Subscribe(*this,
                                                       [this] { OnChildNotifyStateChanged(); });
    OnChildNotifyStateChanged();
}

} // namespace palomir

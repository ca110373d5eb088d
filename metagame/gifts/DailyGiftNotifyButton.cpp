#include "metagame/gifts/DailyGiftNotifyButton.h"

#include "foundation/commons/Commons.h"
#include "metagame/gifts/DailyGiftController.h"

namespace palomir {

bool DailyGiftNotifyButton::IsNotifying() const
{
    return DailyGiftController::CanClaim();
}

void DailyGiftNotifyButton::OnEnable()
{
    NotifyButton::OnEnable();
    OnChildNotifyStateChanged();
    // A claim or a new login day changes it; a check a second is cheap.
    const Ref<DailyGiftNotifyButton> self(*this);
    Commons::SetIntervalUnscaledTime(
        *this,
        [self] {
            if (DailyGiftNotifyButton* b = self.Get()) {
                b->OnChildNotifyStateChanged();
            }
        },
        CHECK_SECONDS);
}

} // namespace palomir

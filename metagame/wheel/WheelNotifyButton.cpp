/*
 * Raises the notice when the balance of the wheel's first currency reaches its first price, and
 * refreshes it on creation and at each currency change.
 */
#include "metagame/wheel/WheelNotifyButton.h"

#include "foundation/hub/SignalHub.h"
#include "metagame/wheel/FortuneSpinController.h"
#include "online/player/CurrencyData.h"

namespace palomir {

bool WheelNotifyButton::IsNotifying() const
{
    const FortuneSpinController* wheel = FortuneSpinController::Instance().Get();
    // Without a wheel, a currency or a price there is no notice, and the index 0 reads below stay
    // in range.
    if (!wheel || wheel->currencies.empty() || wheel->prices.empty()) {
        return false;
    }
    return CurrencyData::GetCurrency(wheel->currencies[0]) >= wheel->prices[0];
}

void WheelNotifyButton::OnCreate()
{
    SignalHub::OnCurrencyChange().Subscribe(*this,
                                            [this](Currency, int) { OnChildNotifyStateChanged(); });
    OnChildNotifyStateChanged();
}

} // namespace palomir

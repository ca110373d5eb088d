/*
 * Pays the slot's amount in its currency when won, and shows that currency's own icon on the
 * wheel.
 */
#include "metagame/wheel/SpinCurrencyReward.h"

#include "online/player/CurrencyData.h"
#include "ui/currency/CurrencyItem.h"

namespace palomir {

std::string SpinCurrencyReward::Icon() const
{
    return CurrencyItem::Of(currency).currencyIcon;
}

void SpinCurrencyReward::OnReceived(FortuneSpinController&)
{
    CurrencyData::UpdateCurrency(currency, Amount(), true);
}

} // namespace palomir

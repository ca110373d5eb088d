/*
 * Changes coins and gems by their signed distance from FULL, so 1000000 coins get -1.
 */
#include "blueprints/devtools/CheatCurrency.h"

#include "online/player/CurrencyData.h"

namespace palomir {

void CheatCurrency::OnStart()
{
    for (const Currency currency : {Currency::Coin, Currency::Gem}) {
        CurrencyData::UpdateCurrency(currency, FULL - CurrencyData::GetCurrency(currency), true);
    }
}

} // namespace palomir

/*
 * Grants amounts of currency through CurrencyData; both product types override the base purchase
 * calls, so a repeated grant adds the currency again instead of meeting ownership or a refund.
 */
#include "metagame/products/CurrencyProducts.h"

#include "online/player/CurrencyData.h"
#include "platform/Log.h"
#include "ui/currency/CurrencyItem.h"

namespace palomir {

void SingleCurrencyProduct::Purchase()
{
    Log::Error("Cannot purchase currency");
}

void SingleCurrencyProduct::Purchase(int quantity)
{
    CurrencyData::UpdateCurrency(currency, quantity, true);
}

void CurrencyProduct::Purchase()
{
    CurrencyData::UpdateCurrency(currency, amount, true);
}

void CurrencyProduct::Purchase(int quantity)
{
    // An amount of 50 with quantity 3 adds 150 in one update.
    CurrencyData::UpdateCurrency(currency, amount * quantity, true);
}

SingleCurrencyProvider::SingleCurrencyProvider() : PlainCatalogue(FEATURE_ID)
{
    // List order fixes each product's position, so Coin is found at 0 and Ads at 4.
    for (Currency currency :
         {Currency::Coin, Currency::Gem, Currency::Exp, Currency::Ticket, Currency::Ads}) {
        products.push_back(std::make_unique<SingleCurrencyProduct>(currency));
    }
}

std::string SingleCurrencyProduct::Icon() const
{
    return CurrencyItem::Of(currency).currencyIcon;
}

std::string CurrencyProduct::Icon() const
{
    return CurrencyItem::Of(currency).currencyIcon;
}

} // namespace palomir

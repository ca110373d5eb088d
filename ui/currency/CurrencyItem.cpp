/*
 * Looks up a currency's name and icon by its enum value in a fixed table built on first use.
 */
#include "ui/currency/CurrencyItem.h"

#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"

#include <array>

namespace palomir {

const CurrencyItem& CurrencyItem::Of(Currency currency)
{
    // In the order of `Currency`.
    static const std::array<CurrencyItem, 5> items{{
        {"Coin", Emoji::COIN, Currency::Coin},
        {"Gem", Emoji::GEM, Currency::Gem},
        {"Exp", Icons::STAR, Currency::Exp},
        {"Ticket", Emoji::TICKET, Currency::Ticket},
        {"Ads", Icons::ADVERT, Currency::Ads},
    }};
    const auto index = static_cast<size_t>(currency);
    // Index 2 gives "Exp"; a value past the table falls back to "Coin".
    return index < items.size() ? items[index] : items[0];
}

} // namespace palomir

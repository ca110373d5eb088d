// A currency as screens show it: its name and its one icon.
#pragma once

#include "foundation/hub/Currency.h"

#include <string>

namespace palomir {

/// How a currency is shown. Every screen takes the icon from here, so a currency looks the
/// same everywhere.
struct CurrencyItem {
    std::string currencyName;
    /// A colour emoji or icon symbol, drawn in any text.
    std::string currencyIcon;
    Currency currency = Currency::Coin;

    /// The game's entry for a currency.
    static const CurrencyItem& Of(Currency currency);
};

} // namespace palomir

// The player's currencies.
#pragma once

namespace palomir {

/// Stored in the preferences and sent to the server by number: append, never renumber.
/// `Ads` is not an amount: paying with it means watching a rewarded ad.
enum class Currency : int {
    Coin = 0,
    Gem = 1,
    Exp = 2,
    Ticket = 3,
    Ads = 4,
};

} // namespace palomir

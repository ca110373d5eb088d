// One gift of the online chain.
#pragma once

namespace palomir {

/// A gift due `onlineMinutes` after the chain started: coins and gems, or an amount of one
/// inventory item when `itemId` is set.
struct OnlineGiftData {
    int onlineMinutes = 0;
    int gemGift = 0;
    int coinGift = 0;
    /// An inventory item's id, or 0 for a coin and gem gift.
    int itemId = 0;
    int amount = 0;
    /// The gift's place in the chain, set by the panel.
    int index = 0;

    /// The due minute; two minutes earlier per place where the remote setting "Is3rdWC" is on.
    int OnlineMinutes() const;
};

} // namespace palomir

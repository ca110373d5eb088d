// One emote of the emote catalogue.
#pragma once

#include "metagame/products/ProductInfo.h"
#include "platform/animation/ClipTransition.h"

#include <string>
#include <vector>

namespace palomir {

/// A short animation the player's character performs. Without a currency it is paid by
/// watching `costAmount` rewarded ads; a price of 0 is free and always owned.
class GestureData : public ProductInfo {
public:
    int CostAmount() const override { return costAmount; }
    std::optional<Currency> CostType() const override { return costType; }
    std::string Icon() const override { return icon; }

    /// The button's picture: a colour emoji.
    std::string icon;
    /// The emote's key in analytics.
    std::string gestureName;
    std::string displayName;
    int costAmount = 0;
    std::optional<Currency> costType;
    /// Played one after the other.
    std::vector<ClipTransition> clipTransition;
};

} // namespace palomir

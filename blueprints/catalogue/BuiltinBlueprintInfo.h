// One blueprint of the built-in catalogue, with its price, level and rewards.
#pragma once

#include "foundation/hub/Currency.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class BluePrint;

/// A catalogue entry: the blueprint, what the card shows, the level that unlocks it, its
/// price and the rewards of its first `maxBuild` completions.
struct BuiltinBlueprintInfo {
    /// The highest level an entry can ask for.
    static constexpr int MAX_LEVEL_REQUIRED = 7;
    /// Catalogue prices carry a standing discount.
    static constexpr float PRICE_FACTOR = 0.9f;
    static constexpr int SORT_LEVEL_WEIGHT = 90000;

    std::shared_ptr<const BluePrint> blueprint;
    std::string displayName;
    int32_t category = 0;
    int levelRequired = 0;
    std::vector<std::pair<Currency, int>> rewardList;
    Currency costType = Currency::Coin;
    /// The list price; 0 is free.
    int costAmount = 0;
    /// Completions while the completion count is below this pay the rewards.
    int maxBuild = 0;
    /// A line for the card; empty hides it.
    std::string saySomething;
    bool IsNew = false;

    /// The authored level, at most 7. A card is locked while the player is below it.
    int LevelRequired() const;
    /// The price charged: the list price × 0.9, halves to even.
    int Price() const;
    /// Whether the player holds at least the unrounded discounted price.
    bool CanBuy() const;
    /// Orders the picker: by level, then by size.
    int SortPoint() const;
};

} // namespace palomir

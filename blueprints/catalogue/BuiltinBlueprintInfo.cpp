/*
 * Derives an entry's level, price and sort key from its authored values.
 */
#include "blueprints/catalogue/BuiltinBlueprintInfo.h"

#include "blueprints/model/BluePrint.h"
#include "foundation/math/CommonMath.h"
#include "online/player/CurrencyData.h"

#include <algorithm>

namespace palomir {

int BuiltinBlueprintInfo::LevelRequired() const
{
    return std::min(levelRequired, MAX_LEVEL_REQUIRED);
}

int BuiltinBlueprintInfo::Price() const
{
    // A list price of 15 gives 13.5 and charges 14.
    return CommonMath::RoundToEven(PRICE_FACTOR * static_cast<float>(costAmount));
}

bool BuiltinBlueprintInfo::CanBuy() const
{
    // The unrounded price: 25 coins charge 22 but ask for 22.5.
    return static_cast<float>(CurrencyData::GetCurrency(costType)) >=
           PRICE_FACTOR * static_cast<float>(costAmount);
}

int BuiltinBlueprintInfo::SortPoint() const
{
    // Level 2 with 500 blocks gives 180500, below level 3's 270000. Level comes first as long as
    // block counts stay under 90000.
    return LevelRequired() * SORT_LEVEL_WEIGHT + (blueprint ? blueprint->blockCount : 0);
}

} // namespace palomir

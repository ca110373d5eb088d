// The item that places a free object, such as a vehicle.
#pragma once

#include "voxel/palette/IInventoryItem.h"

#include <string>

namespace palomir {

/// Places a copy of free-object template `templateIndex` in the free cell in front of the
/// tapped face, once paid for; never counted in the inventory. Where `adsForFirstTime` holds,
/// the first placement costs a rewarded ad.
class ParasiteSpawner : public IInventoryItem {
public:
    static constexpr const char* HEIGHT_NOTICE = "Height limit reached";
    static constexpr float NOTICE_SECONDS = 3.0f;
    static constexpr const char* FIRST_TIME_KEY = "ParasiteSpawnerFirstTimePay";

    int templateIndex = 0;
    int icon = -1;
    int price = 0;
    Currency currency = Currency::Coin;
    BlockGroup blockGroup = BlockGroup::Vehicle;
    bool adsForFirstTime = false;
    std::string displayName;

    int Id() const override;
    int MaxStack() const override { return 0; }
    int Icon() const override { return icon; }
    bool IsAutoRefill() const override { return false; }
    int RefillPrice() const override { return FirstTimePay() ? 1 : price; }
    Currency RefillCurrency() const override { return FirstTimePay() ? Currency::Ads : currency; }
    BlockGroup Group() const override { return blockGroup; }
    bool IsListingInInventory() const override { return true; }
    void OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const override;
    using IInventoryItem::OnUse;

    bool FirstTimePay() const;
    /// Places the object once the price is paid; the world's edits are committed after.
    void Place(glm::ivec3 lastPos) const;
};

} // namespace palomir

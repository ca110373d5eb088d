// A wheel slot that grants products: costume parts, mounts.
#pragma once

#include "metagame/wheel/SpinRewardData.h"

#include <functional>
#include <vector>

namespace palomir {

class ProductInfo;

/// Grants the first product of its list that the player does not own. Once every one is owned
/// it grants the last, which pays a third of its price instead.
class SpinProductReward : public SpinRewardData {
public:
    std::string Icon() const override;
    /// One, or a currency product's amount.
    int Amount() const override;
    void OnReceived(FortuneSpinController& wheel) override;
    /// The product the slot offers now; none for an empty list.
    ProductInfo* CurrentReward() const;

    /// Finds the products by feature and id when asked, since the catalogues are made after
    /// the wheel; the game's catalogues unless set.
    std::function<ProductInfo*(int featureId, int productId)> findProduct;
    int featureId = 0;
    std::vector<int> productIds;
    /// The slot's picture.
    std::string icon;
};

} // namespace palomir

// One mount of the mount shop.
#pragma once

#include "metagame/products/ProductInfo.h"

#include <glm/glm.hpp>

#include <string>

namespace palomir {

/// A ridable animal or vehicle with its price. A `gravity` of 0 marks a flying mount, a
/// negative one a ground mount.
class ShopMountInfo : public ProductInfo {
public:
    int CostAmount() const override { return price; }
    std::optional<Currency> CostType() const override { return currency; }
    /// Owned the old way: the integer preference named by the mount's id is 1.
    bool IsPurchasedOld() const override;
    std::string Icon() const override { return thumbnail; }

    bool IsFlying() const { return gravity == 0.0f; }
    bool IsGround() const { return gravity < 0.0f; }

    std::string displayName;
    int price = 0;
    Currency currency = Currency::Coin;
    /// The mount model's text id.
    std::string mountID;
    float gravity = -1.0f;
    /// The shop icon's emoji, until mounts have models to draw.
    std::string thumbnail;
    float modelPreviewScale = 1.0f;
    float worldInfoPreviewScale = 1.0f;
    glm::vec3 worldInfoPreviewRotation{0.0f};
    glm::vec3 worldInfoPreviewPosition{0.0f};
    bool IsModelCenter = true;
};

} // namespace palomir
